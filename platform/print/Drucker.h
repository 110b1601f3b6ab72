#pragma once
// Printers: the system's print queues, each queue's paper formats and paper bins with their defaults, and
// a PDF file sent to a queue as a print job on the chosen paper from the chosen bin.
//
// One interface, TDruckerdienst, with two implementations: the system's print service through libcups
// (Cups.cpp: the queues and their "media" and "media-source" values and defaults as the server states
// them from the queue's PPD or IPP attributes; the job is the PDF file as it stands) and a simulated one
// (DruckSim.h: a catalogue the caller fills and a sink that keeps every job). The program uses the one
// installed with Dienst_Setzen, the system's by default.
//
// The bin reaches the queue the way the queue takes it: a PPD-based queue as its PPD's InputSlot choice
// (the server does not turn a bare "media-source" into one), any other queue as the "media-source" of a
// "media-col" that also carries the paper's size (a job may carry "media" or "media-col", not both).
//
//   the interface, the installed service, failures  -> print/Drucker.h
//   libcups                                          -> print/Cups.cpp
//   simulated catalogue and sink (tests)             -> print/DruckSim.h
//
// Names: a paper format or bin has a keyword (what the job carries and the settings keep, the same in
// every language: "iso_a4_210x297mm", "tray-2") and a text (what the dialog shows, in the user's language
// where the queue has it: "A4", "Tray 2"), and the other names it goes by (the PPD's own keyword and its
// names in each language the PPD has), by which a setting stored under a shown name is still found under
// another language.
//
// Failures throw EDruck_Fehler with its reason and the service's own message; nothing is sent when it
// throws. Main thread; every call waits for the local print service.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Druck {

class EDruck_Fehler : public std::runtime_error {
public:
    enum Grund {
        Kein_Drucker,  // no queue named, none set up
        Drucker_Fehlt, // the queue does not exist (any more)
        Abgelehnt,     // the service refused or could not take the job
    };
    EDruck_Fehler(Grund grund, const QString& details);
    Grund Ursache() const { return grund_; }
    QString Details() const { return details_; }

private:
    Grund grund_;
    QString details_;
};

// A paper format or a bin: the keyword the job carries, the text shown for it and its other names.
struct TWahl {
    QString Schluessel;
    QString Text;
    QStringList Andere_Namen = {};
    bool operator==(const TWahl&) const = default;
};

// What a queue offers. The defaults are keywords, empty when the queue states none.
struct TDrucker_Angaben {
    std::vector<TWahl> Formate;
    QString Standard_Format;
    std::vector<TWahl> Zufuhren;
    QString Standard_Zufuhr;
};

// The options of a job: keywords, an empty one leaves the queue's default.
struct TAuftrag_Optionen {
    QString Format;
    QString Zufuhr;
};

class TDruckerdienst {
public:
    virtual ~TDruckerdienst() = default;
    // The queues by name, in the service's order; empty when none is set up or the service is not running.
    virtual QStringList Drucker() = 0;
    // The default queue; empty when there is none.
    virtual QString Standarddrucker() = 0;
    // What the queue offers; throws Drucker_Fehlt for a queue that does not exist.
    virtual TDrucker_Angaben Angaben(const QString& drucker) = 0;
    // Sends the PDF file to the queue as one job titled `titel`; returns the job's number.
    virtual int Drucken(const QString& drucker, const QString& pdf_datei, const QString& titel,
                        const TAuftrag_Optionen& optionen) = 0;
};

// The installed service (the system's print service unless another was installed).
TDruckerdienst& Dienst();
// Installs a service; nullptr goes back to the system's.
void Dienst_Setzen(std::shared_ptr<TDruckerdienst> dienst);

// The system's print service through libcups.
std::shared_ptr<TDruckerdienst> Cups_Dienst();

// The entry a stored value names: the one of that keyword, else the one shown under that text, else one
// known by that other name; -1 when none is (and for an empty value).
int Index_Zu(const std::vector<TWahl>& liste, const QString& gespeichert);
// The keyword of the entry whose text is `text`; empty when none is.
QString Schluessel_Zu(const std::vector<TWahl>& liste, const QString& text);
// The text of the entry whose keyword is `schluessel`; empty when none is.
QString Text_Zu(const std::vector<TWahl>& liste, const QString& schluessel);

} // namespace Druck
