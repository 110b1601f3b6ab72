// "Drucken" against a real print server: scripts/cups-test starts cupsd of its own with a cups-pdf queue
// whose PPD offers two paper bins, and names the queue and the directory its PDF files arrive in. The job
// must arrive as the report's PDF on the chosen paper, and the server must hold it with the chosen bin.
// Without that server (a plain ctest run) the test is skipped.
#include "platform/print/Drucker.h"
#include "reports/core/Ausgabe.h"
#include "reports/ui/Drucken.h"
#include "reports/ui/Export.h"
#include "reports/ui/PrintDlg.h"
#include "basis/core/Einstellungen_Modell.h"
#include "store/core/Formate.h"
#include "tests/evaluation/ui/Auswertungsfenster.h"

#include <cups/cups.h>

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <ostream>

namespace Druck {
// gtest: a paper format or bin as keyword=text
inline void PrintTo(const TWahl& w, std::ostream* os) {
    *os << (w.Schluessel + '=' + w.Text).toStdString();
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

// The job's attribute as the server keeps it.
QString Auftragsattribut(int auftrag, const char* name) {
    ipp_t* anfrage = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = QStringLiteral("ipp://localhost/jobs/%1").arg(auftrag).toUtf8();
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ippAddString(anfrage, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t* antwort = cupsDoRequest(CUPS_HTTP_DEFAULT, anfrage, "/");
    QString wert;
    if (antwort) {
        if (ipp_attribute_t* a = ippFindAttribute(antwort, name, IPP_TAG_ZERO))
            wert = QString::fromUtf8(ippGetString(a, 0, nullptr));
        ippDelete(antwort);
    }
    return wert;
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
        for (const char* n : {"Ausdruck.rav", "AusdruckMitOxi.rav", "AusdruckNurOxi.rav"})
            QFile::copy(QStringLiteral(KW_LAYOUT_DIR "/") + n, programm.filePath(n));
        Definition::Programm_Pfad = programm.path();
    }
    void TearDown() override {
        Einstellungen_Modell::Zuruecksetzen();
        if (fenster)
            KwTest::Auswertungsfenster::TearDown();
    }
    QString drucker, ausgabe;
    QTemporaryDir programm;
};

TEST_F(Druckserver, DruckenSendsTheReportAsPdfOnTheChosenPaperFromTheChosenBin) {
    QFile datei(QStringLiteral(KW_SHARED_DATA_DIR "/abpm-hypnos/Patient_70417_1.VEX"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const Datenbank::Aufnahme_Inhalt inhalt = Datenbank::Aufnahme_Dekodieren(datei.readAll(), 0);
    KwTest::Aufnahme_Bauer a;
    a.bd = inhalt.Aufnahme;
    Definition::Aktueller_Patient = inhalt.Patient;
    Zeigen(a, inhalt.Konfiguration);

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
    ASSERT_TRUE(Berichte_Fenster::Drucken(*fenster, d, nullptr));
    EXPECT_EQ(d.Papierzufuhr->currentText(), oben.Text);

    // the same report as the PDF export writes, for comparison
    QTemporaryDir tmp;
    const int seiten = Berichte::PDF_Erzeugen(
        tmp.filePath("bericht.pdf"), Berichte_Fenster::Anzeige(*fenster),
        Einstellungen_Modell::Ausdruck_Teile(), Einstellungen_Modell::Programm_Verzeichnis());

    QStringList pdf;
    for (QDeadlineTimer frist(60000); !frist.hasExpired() && pdf.isEmpty(); QThread::msleep(100))
        pdf = QDir(ausgabe).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdf.size(), 1) << "no job arrived in " << ausgabe.toStdString();
    const QString angekommen = QDir(ausgabe).filePath(pdf[0]);
    for (QDeadlineTimer frist(30000); !frist.hasExpired() && Pdfinfo(angekommen, "Pages").isEmpty();)
        QThread::msleep(100); // the backend may still be writing it
    EXPECT_EQ(Pdfinfo(angekommen, "Pages").toInt(), seiten);
    EXPECT_TRUE(Pdfinfo(angekommen, "Page size").startsWith("612 x 792"))
        << Pdfinfo(angekommen, "Page size").toStdString();
    const QString text = Ausfuehren("pdftotext", {angekommen, "-"});
    EXPECT_TRUE(text.contains(inhalt.Patient.Name.Getrimmt()));
    EXPECT_TRUE(text.contains(fenster->Beschriftung("TxtMITTELSys").trimmed()));

    cups_job_t* auftraege = nullptr;
    const int n =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &auftraege, drucker.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    ASSERT_EQ(n, 1);
    const int auftrag = auftraege[0].id;
    cupsFreeJobs(n, auftraege);
    EXPECT_EQ(Auftragsattribut(auftrag, "media-source"), oben.Schluessel);
    EXPECT_EQ(Auftragsattribut(auftrag, "media"), "na_letter_8.5x11in");
}

// The server states no default bin for a PPD queue and localises neither sizes nor bins through its
// own socket: the names and the default bin come from the queue's PPD.
TEST_F(Druckserver, APpdQueueShowsItsOwnNamesAndPreselectsItsDefaultBin) {
    const Druck::TDrucker_Angaben a = Druck::Dienst().Angaben(drucker);
    const std::vector<Druck::TWahl> formate = {
        {"iso_a4_210x297mm", "A4"}, {"na_letter_8.5x11in", "US Letter"}, {"iso_a5_148x210mm", "A5"}};
    const std::vector<Druck::TWahl> zufuhren = {{"top", "Upper Tray"}, {"bottom", "Lower Tray"}};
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
