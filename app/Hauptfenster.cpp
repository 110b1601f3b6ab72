#include "app/Hauptfenster.h"

#include "ablauf/Auswerten.h"
#include "app/Ablauffenster.h"
#include "app/Rekorder_Befehle.h"
#include "evaluation/ui/Auswertung.h"
#include "basis/core/Definition.h"
#include "basis/core/Einstellungen_Modell.h"
#include "basis/core/Oberflaeche.h"
#include "basis/ui/Eingebettet.h"
#include "einstellungen/ui/Einstellungen.h"
#include "basis/ui/Fehlerschutz.h"
#include "basis/ui/Formulare.h"
#include "basis/ui/Symbole.h"
#include "basis/core/Text.h"
#include "platform/serial/CPort.h"
#include "store/ui/PatientBearbeiten.h"
#include "store/ui/PatientNeu.h"
#include "store/ui/PatientSuchen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using Text::T;
using Z = Definition::Zustand;

namespace {

QToolButton* Taste(QWidget* leiste, const char* name, const QString& text, Symbole::Befehl bild, int links,
                   int breite) {
    auto* t = new QToolButton(leiste);
    t->setObjectName(QLatin1String(name));
    t->setText(text);
    t->setIcon(Symbole::Befehl_Symbol(bild));
    t->setIconSize(QSize(24, 24));
    t->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    t->setAutoRaise(true);
    t->setGeometry(links, 1, breite, 48);
    return t;
}

} // namespace

THauptfenster::THauptfenster(QWidget* parent) : TForm_Main(parent) {
    setObjectName(QStringLiteral("Form_Main"));
    setWindowTitle(QStringLiteral("VELTRONA kardilon"));

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    Menu = new QWidget(this);
    Menu->setObjectName(QStringLiteral("Menu"));
    Menu->setFixedHeight(50);
    using B = Symbole::Befehl;
    Taste_Messung_starten =
        Taste(Menu, "Taste_Messung_starten", QStringLiteral("&Starten"), B::Starten, 0, 95);
    Taste_Einlesen = Taste(Menu, "Taste_Einlesen", QStringLiteral("&Einlesen"), B::Einlesen, 94, 95);
    Taste_Auswerten = Taste(Menu, "Taste_Auswerten", QStringLiteral("&Auswerten"), B::Auswerten, 188, 95);
    Taste_Drucken = Taste(Menu, "Taste_Drucken", QStringLiteral("&Drucken"), B::Drucken, 282, 95);
    Taste_GDT_Export =
        Taste(Menu, "Taste_GDT_Export", QStringLiteral("&GDT-Export"), B::GDT_Export, 376, 105);
    Taste_PDF_Export =
        Taste(Menu, "Taste_PDF_Export", QStringLiteral("&PDF-Export"), B::PDF_Export, 480, 105);
    Taste_Einstellungen =
        Taste(Menu, "Taste_Einstellungen", QStringLiteral("Ei&nstellungen"), B::Einstellungen, 588, 99);
    Taste_Beenden = Taste(Menu, "Taste_Beenden", QStringLiteral("&Beenden"), B::Beenden, 689, 77);
    Ausgaben_Anbieten({});
    spalte->addWidget(Menu);

    StatusBar = new QWidget(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setFixedHeight(25);
    auto* zeile = new QHBoxLayout(StatusBar);
    zeile->setContentsMargins(0, 1, 0, 1);
    zeile->setSpacing(2);
    const int breiten[] = {350, 140, 250, 180, 50};
    for (int i = 0; i < 5; ++i) {
        auto* feld = new QLabel(StatusBar);
        feld->setFrameShape(QFrame::Panel);
        feld->setFrameShadow(QFrame::Sunken);
        if (i < 4) {
            feld->setFixedWidth(breiten[i]);
            feld->setAlignment(Qt::AlignCenter);
        } else {
            feld->setMinimumWidth(breiten[i]); // the connection: a device path needs more than a COM name
        }
        Status_Panel[i] = feld;
        zeile->addWidget(feld, i < 4 ? 0 : 1);
    }
    spalte->addWidget(StatusBar);

    Panel_Main = new QWidget(this);
    Panel_Main->setObjectName(QStringLiteral("Panel_Main"));
    Panel_Main->installEventFilter(this);
    Logo = new Symbole::TLogo(Panel_Main);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->resize(333, 202);
    spalte->addWidget(Panel_Main, 1);
    // as narrow as the status bar allows; as low as leaves every panel its button row and some of its content
    // (a panel lower than it was built for scrolls), and low enough for a 1024 x 600 screen
    setMinimumHeight(kMindesthoehe);

    connect(Taste_Auswerten, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_AuswertenClick(); }));
    connect(Taste_Einstellungen, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_EinstellungenClick(); }));
    connect(Taste_Beenden, &QToolButton::clicked, this,
            Fehlerschutz::Geschuetzt([this] { Taste_BeendenClick(); }));

    // opens maximised inside the screen's work area, frame and title bar in sight; restoring gives
    // a window of most of that area, centred
    if (QScreen* s = screen()) {
        const QRect frei = s->availableGeometry();
        const QSize normal = frei.size() * 0.85;
        setGeometry(QRect(frei.center() - QPoint(normal.width() / 2, normal.height() / 2), normal));
    }
    setWindowState(Qt::WindowMaximized);
}

void THauptfenster::FormCreate() {
    Schrift_Setzen(this);
    // a failure of the serial port that reaches the error display is shown as a port error
    Fehlerschutz::Portfehler_Test_Setzen(
        [](const std::exception& e) { return dynamic_cast<const CPort::EComPort*>(&e) != nullptr; });
    Definition::Programmzustand = Z::Leerlauf;
    Status_Setzen(Statusfeld::Verbindung, QString());
    QFont fett = StatusBar->font();
    fett.setBold(true);
    StatusBar->setFont(fett);
    Fehlerschutz::Anzeige_Setzen([this](std::exception_ptr e) { Fehler_Anzeigen(e); });
    Angezeigt = false;
    Einstellungen_Modell::In_Kraft_Bearbeiten().Druck_Schrifthoehe =
        Druck_Schrifthoehe_Fuer(screen() ? screen()->geometry().width() : 1024);
}

THauptfenster::~THauptfenster() {
    // FormDestroy
    Fehlerschutz::Anzeige_Setzen(nullptr);
}

void THauptfenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!e->spontaneous())
        Fehlerschutz::Ausfuehren([this] { FormShow(); });
}

void THauptfenster::FormShow() {
    Angezeigt = true;
    Logo_Platzieren();
    // the recorder link takes the serial port of the settings
    Rekorder_Befehle::Anschluss_Uebernehmen();
}

void THauptfenster::Logo_Platzieren() {
    Logo->move(Panel_Main->width() - Logo->width() - 10, Panel_Main->height() - Logo->height() - 10);
}

bool THauptfenster::eventFilter(QObject* o, QEvent* e) {
    // the host panel takes its size from the window only after it is shown
    if (o == Panel_Main && e->type() == QEvent::Resize)
        Logo_Platzieren();
    return QWidget::eventFilter(o, e);
}

void THauptfenster::Tasten_Freigeben(bool freigeben) {
    Taste_Auswerten->setEnabled(freigeben);
    Taste_Einstellungen->setEnabled(freigeben);
    Taste_Beenden->setEnabled(freigeben);
    Logo->setVisible(freigeben);
    Ausgaben_Anbieten({}); // a command's start and end offer no output
    const bool ports = !Einstellungen_Modell::Anschluesse().isEmpty();
    Taste_Messung_starten->setEnabled(freigeben && ports);
    Taste_Einlesen->setEnabled(freigeben && ports);
}

void THauptfenster::Fehler_Anzeigen(std::exception_ptr fehler) {
    if (!fehler)
        return;
    Oberflaeche::Warten_Schliessen();
    Oberflaeche::Nachrichten_Verarbeiten();
    QString meldung;
    try {
        std::rethrow_exception(fehler);
    } catch (const Definition::EComportError&) {
        // raised without a text of its own: a port failure all the same
        meldung = T("FEHLER", "EPortError");
    } catch (const Definition::Exception& e) {
        meldung = e.Message();
        if (meldung.isEmpty())
            meldung = T("FEHLER", "Allgemeiner_Fehler");
    } catch (const std::exception& e) {
        QString system = QString::fromLocal8Bit(e.what());
        if (Fehlerschutz::Ist_Portfehler(e))
            meldung = T("FEHLER", "EPortError");
        else
            meldung = T("FEHLER", "Allgemeiner_Fehler");
        if (!system.isEmpty())
            meldung += QStringLiteral("\r\n") + system;
    } catch (...) {
        meldung = T("FEHLER", "Allgemeiner_Fehler");
    }
    Oberflaeche::Dialog_Anzeigen(meldung, Oberflaeche::Fehler, Oberflaeche::Tasten::OK);
}

std::optional<Definition::Patient_Satz> THauptfenster::Patient_Auswaehlen() {
    Status_Setzen(Statusfeld::Taetigkeit, T("MELDUNG", "Patient_Suchen"));
    std::optional<Definition::Patient_Satz> gewaehlt = Form_PatientSuchen->Patient_Waehlen();
    // the patient chosen is the selection; none when nothing was chosen
    Auswahl_Setzen(gewaehlt);
    Status_Setzen(Statusfeld::Taetigkeit, QString());
    return gewaehlt;
}

void THauptfenster::Taste_AuswertenClick() {
    Auswerten(0);
}

void THauptfenster::Auswerten(double aufnahme_zeitpunkt) {
    Befehlsrahmen rahmen(Auswahl() ? Z::Auswerten_Patient : Z::Auswerten_Suche);
    Ablauf::Auswerten(Start::Ablauffenster(*this), aufnahme_zeitpunkt);
}

void THauptfenster::Taste_EinstellungenClick() {
    Befehlsrahmen rahmen(Z::Leerlauf);
    Status_Meldung_Setzen(Statusfeld::Taetigkeit, "Einstellungen"); // follows a language chosen there
    if (Form_Einstellungen->Anzeigen() != 0)
        Status_Setzen(Statusfeld::Taetigkeit, QString());
}

void THauptfenster::Taste_BeendenClick() {
    close();
}

void THauptfenster::closeEvent(QCloseEvent* e) {
    if (Definition::Programmzustand == Z::Beenden) {
        e->accept();
        return;
    }
    bool schliessen = false;
    Fehlerschutz::Ausfuehren([&] { schliessen = FormClose(); });
    if (!schliessen) {
        e->ignore();
        return;
    }
    e->accept();
    emit Geschlossen();
}

void THauptfenster::Schliessen_Nach_Vorschau() {
    nach_vorschau_ = true;
    struct Zurueck {
        bool& b;
        ~Zurueck() { b = false; }
    } zurueck{nach_vorschau_};
    close();
}

bool THauptfenster::FormClose() {
    // after a preview left by Esc or "x" the question was not asked for: Enter alone keeps the program
    const uint16_t tasten = Oberflaeche::Tasten::OK | Oberflaeche::Tasten::Abbruch |
                            (nach_vorschau_ ? Oberflaeche::Tasten::Vorgabe_Abbruch : 0);
    int r = Oberflaeche::Dialog_Anzeigen(T("MELDUNG", "Programm_wird_beendet"), Oberflaeche::Bestaetigung,
                                         tasten);
    if (r != Oberflaeche::Ergebnis::OK)
        return false;
    // edits not saved in a window that is open: saved, dropped, or the program stays with them
    TEingebettetes_Formular* const bearbeitbar[] = {Form_PatientNeu, Form_PatientBearbeiten,
                                                    Form_Einstellungen, Form_Auswertung};
    for (TEingebettetes_Formular* f : bearbeitbar) {
        if (!f || !f->Aenderungen_Ausstehend())
            continue;
        const int antwort = Oberflaeche::Dialog_Anzeigen(
            T("MELDUNG", "Aenderungen_speichern"), Oberflaeche::Bestaetigung,
            Oberflaeche::Tasten::Ja | Oberflaeche::Tasten::Nein | Oberflaeche::Tasten::Abbruch);
        if (antwort == Oberflaeche::Ergebnis::Ja)
            f->Aenderungen_Speichern(); // a failed save throws: the program stays, the edits with it
        else if (antwort != Oberflaeche::Ergebnis::Nein)
            return false; // Cancel, Esc or the frame's close box: the program stays with the edits
    }
    Beenden_Vorbereiten();
    return true;
}

void THauptfenster::Beenden_Vorbereiten() {
    Rekorder_Befehle::Waechter_Anhalten();
    Definition::Programmzustand = Z::Beenden;
    Einbettung::Pruefen();
}

void THauptfenster::Beenden_Ohne_Fragen() {
    if (Definition::Programmzustand != Z::Beenden) {
        Beenden_Vorbereiten();
        // a question or a dialog still open is answered with cancel, which drops nothing; the work
        // waiting for it ends through its own final parts as every command does when the program closes
        const QWidgetList fenster = QApplication::topLevelWidgets();
        for (QWidget* w : fenster)
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->isModal())
                d->reject();
    }
    emit Geschlossen();
}
