// "Drucken" against a real print server: scripts/cups-test starts cupsd of its own with a PostScript
// queue whose PPD offers two paper bins and a queue without a PPD, and names them and the directory where
// each job arrives, as the queue printed it (PostScript) and as a PDF file. The job must arrive as the
// report's PDF on the chosen paper, and the bin chosen must be the one the printer is told to take: the
// PPD's InputSlot feature in what the queue printed. Without that server (a plain ctest run) the tests are
// skipped.
#include "platform/print/Drucker.h"
#include "reports/core/Ausgabe.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/Export.h"
#include "reports/ui/MyPreview.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"
#include "tests/reports/ui/Druckablauf.h"

#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <ostream>

namespace Druck {
// gtest: a paper format or bin as keyword=text
inline void PrintTo(const TWahl& w, std::ostream* os) {
    *os << (w.Schluessel + '=' + w.Text + " (" + w.Andere_Namen.join(", ") + ')').toStdString();
}
} // namespace Druck

namespace {

QString Ausfuehren(const QString& programm, const QStringList& argumente) {
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString Pdfinfo(const QString& datei, const char* feld) {
    for (const QString& z : Ausfuehren("pdfinfo", {datei}).split('\n'))
        if (z.startsWith(QLatin1String(feld)))
            return z.section(':', 1).trimmed();
    return {};
}

// The job's attribute as the server keeps it: a string, or a member of a collection ("media-col/media-
// source"), or an integer member of a collection in a collection ("media-col/media-size/x-dimension").
QString Auftragsattribut(int auftrag, const char* name) {
    ipp_t* anfrage = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(auftrag).toUtf8();
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* antwort = cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/");
    QString wert;
    if (antwort) {
        ipp_t* ebene = antwort;
        ipp_attribute_t* a = nullptr;
        for (const QString& teil : QString::fromLatin1(name).split('/')) {
            if (a)
                ebene = ippGetCollection(a, 0);
            a = ebene ? ippFindAttribute(ebene, teil.toLatin1().constData(), IPP_TAG_ZERO) : nullptr;
            if (!a)
                break;
        }
        if (a)
            wert = ippGetValueTag(a) == IPP_TAG_INTEGER ? QString::number(ippGetInteger(a, 0))
                                                        : QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(antwort);
    }
    return wert;
}

// The newest job of the queue; 0 without any.
int Letzter_Auftrag(const QString& drucker) {
    cups_job_t* auftraege = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &auftraege, drucker.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    int letzter = 0;
    for (int i = 0; i < n; ++i)
        letzter = std::max(letzter, auftraege[i].id);
    cupsFreeJobs(n, auftraege);
    return letzter;
}

// The paper bins the PostScript the queue printed for the job tells the printer to take: the choices of
// its InputSlot features ("%%BeginFeature: *InputSlot Upper"). Waits for the job to arrive.
QStringList Zufuhr_Im_Ausdruck(const QString& ausgabe, int auftrag) {
    const QString ps = QDir(ausgabe).filePath(QStringLiteral("job-%1.ps").arg(auftrag));
    for (QDeadlineTimer frist(60000); !frist.hasExpired() && !QFile::exists(ps);)
        QThread::msleep(50);
    QFile f(ps);
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("no job %1 arrived").arg(auftrag)};
    QStringList wahl;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("%%BeginFeature: *InputSlot "))
            wahl << QString::fromLatin1(zeile.mid(27)).trimmed();
    return wahl;
}

class Druckserver : public KwTest::Auswertungsfenster {
protected:
    void SetUp() override {
        drucker = qEnvironmentVariable("KW_CUPS_DRUCKER");
        ausgabe = qEnvironmentVariable("KW_CUPS_AUSGABE");
        if (drucker.isEmpty() || ausgabe.isEmpty())
            GTEST_SKIP() << "no print server of the test's own; scripts/cups-test starts one";
        KwTest::Auswertungsfenster::SetUp();
        Einstellungen_Modell::Zuruecksetzen();
        ASSERT_TRUE(QDir().mkpath(programm.path()));
        KwTest::Programmdateien_Kopieren(programm.path());
        Einstellungen_Modell::In_Kraft_Bearbeiten().Programm_Verzeichnis = programm.path();
    }
    void TearDown() override {
        Einstellungen_Modell::Zuruecksetzen();
        if (fenster)
            KwTest::Auswertungsfenster::TearDown();
    }
    // A PDF file of one small page, for jobs whose content does not matter.
    QString Kleines_Pdf() {
        const QString pfad = programm.filePath("seite.pdf");
        if (!QFile::exists(pfad)) {
            QPdfWriter w(pfad);
            QPainter p(&w);
            p.drawText(QPointF(100, 100), QStringLiteral("Test"));
        }
        return pfad;
    }
    void Aufnahme_Zeigen() {
        QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
        ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
        inhalt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);
        KwTest::Aufnahme_Bauer a;
        a.bd = inhalt.Aufnahme;
        Zeigen(a, inhalt.Konfiguration, inhalt.Patient);
    }
    QString drucker, ausgabe;
    QTemporaryDir programm;
    Datenbank::Aufnahme_Inhalt inhalt;
};

TEST_F(Druckserver, DruckenSendsTheReportAsPdfOnTheChosenPaperFromTheChosenBin) {
    ASSERT_NO_FATAL_FAILURE(Aufnahme_Zeigen());

    // what the queue offers, as the server states it from the PPD
    const Druck::TDrucker_Angaben angaben = Druck::Dienst().Angaben(drucker);
    ASSERT_EQ(angaben.Zufuhren.size(), 2u);
    const QString letter = Druck::Text_Zu(angaben.Formate, "na_letter_8.5x11in");
    QStringList formate;
    for (const Druck::TWahl& f : angaben.Formate)
        formate << f.Schluessel + '=' + f.Text;
    ASSERT_FALSE(letter.isEmpty()) << formate.join(", ").toStdString();
    // the PPD's two bins ("Upper", "Lower") under their IPP names
    EXPECT_EQ(angaben.Zufuhren[0].Schluessel, "top");
    EXPECT_EQ(angaben.Zufuhren[1].Schluessel, "bottom");
    const Druck::TWahl oben = angaben.Zufuhren[0];

    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = false;
    w.Ausdruck_Teile.Zusammenfassung = true;
    w.Ausdruck_Teile.Statistik = true;
    w.DruckerName = drucker;
    w.PapierFormat = letter;
    w.PapierZufuhr = oben.Text;
    TForm_PrintDlg d;
    QTimer::singleShot(0, &d, [&d] { d.Taste_Drucken->click(); });
    ASSERT_NE(Berichte_Fenster::Drucken(*fenster, d, nullptr), Berichte_Fenster::TDruck_Ende::Abgebrochen);
    EXPECT_EQ(d.Papierzufuhr->currentText(), oben.Text);

    // the same report as the PDF export writes, for comparison
    QTemporaryDir tmp;
    const int seiten = Berichte::PDF_Erzeugen(
        tmp.filePath("bericht.pdf"), Berichte_Fenster::Anzeige(*fenster),
        Einstellungen_Modell::Ausdruck_Teile(), Einstellungen_Modell::Programm_Verzeichnis());

    const int auftrag = Letzter_Auftrag(drucker);
    ASSERT_GT(auftrag, 0);
    // the printer is told to take the upper bin
    EXPECT_EQ(Zufuhr_Im_Ausdruck(ausgabe, auftrag), QStringList{"Upper"});
    const QString angekommen = QDir(ausgabe).filePath(QStringLiteral("job-%1.pdf").arg(auftrag));
    for (QDeadlineTimer frist(30000); !frist.hasExpired() && Pdfinfo(angekommen, "Pages").isEmpty();)
        QThread::msleep(100); // the backend may still be writing it
    EXPECT_EQ(Pdfinfo(angekommen, "Pages").toInt(), seiten);
    EXPECT_TRUE(Pdfinfo(angekommen, "Page size").startsWith("612 x 792"))
        << Pdfinfo(angekommen, "Page size").toStdString();
    const QString text = Ausfuehren("pdftotext", {angekommen, "-"});
    EXPECT_TRUE(text.contains(inhalt.Patient.Name.Getrimmt()));
    EXPECT_TRUE(text.contains(fenster->Beschriftung("TxtMITTELSys").trimmed()));

    EXPECT_EQ(Auftragsattribut(auftrag, "media"), "na_letter_8.5x11in");
    EXPECT_EQ(Auftragsattribut(auftrag, "InputSlot"), "Upper");
}

// The bin chosen in the dialog is the one the queue prints from: each bin of the PPD queue, also when
// it was stored under a name of another language, straight and through the preview's printer button.
TEST_F(Druckserver, TheChosenBinIsTheOneThePrinterIsToldToTake) {
    ASSERT_NO_FATAL_FAILURE(Aufnahme_Zeigen());
    struct Fall {
        const char* name;
        QString gespeichert; // the bin as the settings hold it
        bool vorschau;
        QString zeigt, ppd_wahl;
    };
    const Fall faelle[] = {
        {"the upper bin", "top", false, "Upper Tray", "Upper"},
        {"the lower bin, the queue's default", "bottom", false, "Lower Tray", "Lower"},
        {"stored by its name in German", "Oberes Fach", false, "Upper Tray", "Upper"},
        {"stored by its name shown, printed from the preview", "Upper Tray", true, "Upper Tray", "Upper"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
        w.Ausdruck_Teile = {};
        w.Ausdruck_Teile.Vorschau = f.vorschau;
        w.Ausdruck_Teile.Statistik = true;
        w.DruckerName = drucker;
        w.PapierFormat = "iso_a4_210x297mm";
        w.PapierZufuhr = f.gespeichert;
        const int vorher = Letzter_Auftrag(drucker);
        TForm_PrintDlg d;
        if (f.vorschau)
            KwTest::Drucken_Klicken(d, [](TForm_MyPreview& v) { v.Taste_Drucker->click(); });
        else
            KwTest::Drucken_Klicken(d);
        ASSERT_NE(Berichte_Fenster::Drucken(*fenster, d, nullptr),
                  Berichte_Fenster::TDruck_Ende::Abgebrochen);
        EXPECT_EQ(d.Papierzufuhr->currentText(), f.zeigt);
        const int auftrag = Letzter_Auftrag(drucker);
        ASSERT_GT(auftrag, vorher) << "no job";
        EXPECT_EQ(Zufuhr_Im_Ausdruck(ausgabe, auftrag), QStringList{f.ppd_wahl});
    }
}

// A queue without a PPD takes the bin as the "media-source" of the job's "media-col", beside the paper's
// size (the job carries no separate "media" then).
TEST_F(Druckserver, AQueueWithoutPpdTakesTheBinInTheMediaCollection) {
    const QString ohne_ppd = qEnvironmentVariable("KW_CUPS_DRUCKER_OHNE_PPD");
    ASSERT_FALSE(ohne_ppd.isEmpty());
    struct Fall {
        const char* name;
        Druck::TAuftrag_Optionen optionen;
        QString media, quelle, breite, hoehe;
    };
    const Fall faelle[] = {
        {"paper and bin", {"iso_a5_148x210mm", "manual"}, "", "manual", "14800", "21000"},
        {"a bin alone", {"", "tray-2"}, "", "tray-2", "", ""},
        {"paper alone", {"na_letter_8.5x11in", ""}, "na_letter_8.5x11in", "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int auftrag = Druck::Dienst().Drucken(ohne_ppd, Kleines_Pdf(), "Test", f.optionen);
        ASSERT_GT(auftrag, 0);
        EXPECT_EQ(Auftragsattribut(auftrag, "media"), f.media);
        EXPECT_EQ(Auftragsattribut(auftrag, "media-col/media-source"), f.quelle);
        EXPECT_EQ(Auftragsattribut(auftrag, "media-col/media-size/x-dimension"), f.breite);
        EXPECT_EQ(Auftragsattribut(auftrag, "media-col/media-size/y-dimension"), f.hoehe);
        EXPECT_EQ(Auftragsattribut(auftrag, "media-source"), "") << "a bare media-source is no job attribute";
    }

    // it states no paper formats: the dialog does not print to it, also not through the preview, and
    // says why; the paper and bin chosen last stay for the next printer
    EXPECT_TRUE(Druck::Dienst().Angaben(ohne_ppd).Formate.empty());
    Einstellungen_Speicher::Werte& w = Einstellungen_Modell::Bearbeiten();
    w.Ausdruck_Teile.Vorschau = w.Ausdruck_Teile.Zusammenfassung = true;
    w.DruckerName = ohne_ppd;
    w.PapierFormat = "iso_a5_148x210mm";
    w.PapierZufuhr = "top";
    TForm_PrintDlg d;
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->currentText(), ohne_ppd);
    EXPECT_FALSE(d.Taste_Drucken->isEnabled());
    ASSERT_EQ(dialog.Meldungen().size(), 1u);
    EXPECT_TRUE(dialog.Meldungen()[0].text.contains('"' + ohne_ppd + '"'))
        << dialog.Meldungen()[0].text.toStdString();
    d.ListeDrucker->setCurrentIndex(d.ListeDrucker->findText(drucker));
    d.ListeDruckerChange();
    EXPECT_EQ(d.Optionen().Format, "iso_a5_148x210mm");
    EXPECT_EQ(d.Optionen().Zufuhr, "top");
    EXPECT_TRUE(d.Taste_Drucken->isEnabled());
}

// The server states no default bin for a PPD queue and localises neither sizes nor bins through its
// own socket: the names and the default bin come from the queue's PPD.
TEST_F(Druckserver, APpdQueueShowsItsOwnNamesAndPreselectsItsDefaultBin) {
    const Druck::TDrucker_Angaben a = Druck::Dienst().Angaben(drucker);
    // beside the names shown, the PPD's keywords and its German names: what older settings may hold
    const std::vector<Druck::TWahl> formate = {{"iso_a4_210x297mm", "A4", {}},
                                               {"na_letter_8.5x11in", "US Letter", {"Letter", "US-Letter"}},
                                               {"iso_a5_148x210mm", "A5", {}}};
    const std::vector<Druck::TWahl> zufuhren = {{"top", "Upper Tray", {"Upper", "Oberes Fach"}},
                                                {"bottom", "Lower Tray", {"Lower", "Unteres Fach"}}};
    EXPECT_EQ(a.Formate, formate);
    EXPECT_EQ(a.Zufuhren, zufuhren);
    EXPECT_EQ(a.Standard_Format, "iso_a4_210x297mm");
    EXPECT_EQ(a.Standard_Zufuhr, "bottom");

    // nothing stored: the queue's own defaults are chosen, and the job carries them
    TForm_PrintDlg d;
    d.FormShow(true);
    EXPECT_EQ(d.ListeDrucker->currentText(), drucker);
    EXPECT_EQ(d.PapierFormat->currentText(), "A4");
    EXPECT_EQ(d.Papierzufuhr->currentText(), "Lower Tray");
    EXPECT_EQ(d.Optionen().Format, "iso_a4_210x297mm");
    EXPECT_EQ(d.Optionen().Zufuhr, "bottom");
}

TEST_F(Druckserver, AQueueThatIsGoneIsNamedInTheFailure) {
    try {
        Druck::Dienst().Drucken("kein-solcher-drucker", QStringLiteral(KW_SOURCE_DIR "/README.md"), "x", {});
        ADD_FAILURE() << "no failure";
    } catch (const Druck::EDruck_Fehler& e) {
        EXPECT_EQ(e.Ursache(), Druck::EDruck_Fehler::Drucker_Fehlt);
        EXPECT_TRUE(e.Details().contains("kein-solcher-drucker"));
    }
    EXPECT_THROW(Druck::Dienst().Angaben("kein-solcher-drucker"), Druck::EDruck_Fehler);
    EXPECT_TRUE(Druck::Dienst().Drucker().contains(drucker));
    EXPECT_EQ(Druck::Dienst().Standarddrucker(), drucker);
}

} // namespace
