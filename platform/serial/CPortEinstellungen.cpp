// Storing and loading the port's settings: one named value per setting, in groups chosen by
// StoredSettings, into a QSettings object standing for the registry key or for the INI file.
#include "serial/CPort.h"

#include <QSettings>
#include <array>

namespace CPort {
namespace {

const QStringList kBaud = {"Custom", "110",   "300",   "600",   "1200",  "2400",   "4800",   "9600",
                           "14400",  "19200", "38400", "56000", "57600", "115200", "128000", "256000"};
const QStringList kStopp = {"1", "1.5", "2"};
const QStringList kDaten = {"5", "6", "7", "8"};
const QStringList kParitaet = {"None", "Odd", "Even", "Mark", "Space"};
const QStringList kFluss = {"Hardware", "Software", "None", "Custom"};
const QStringList kRTS = {"Disable", "Enable", "Handshake", "Toggle"};
const QStringList kDTR = {"Disable", "Enable", "Handshake"};

QString Ja_Nein(bool b) {
    return b ? QStringLiteral("Yes") : QStringLiteral("No");
}
bool Ist_Ja(const QString& s) {
    return s.toUpper() == QLatin1String("YES");
}

QString Zeichen_Text(char c) {
    auto u = uint8_t(c);
    if (u < 33 || u > 127)
        return QStringLiteral("#%1").arg(u);
    return QString(QLatin1Char(c));
}
char Zeichen_Lesen(const QString& s) {
    if (s.isEmpty())
        return 0;
    if (s.size() > 1 && s[0] == QLatin1Char('#')) {
        bool ok = false;
        int n = s.mid(1).toInt(&ok);
        if (!ok)
            throw EComPort(17);
        return char(n);
    }
    return s.toLatin1().at(0);
}
// A named value; one that matches none gives the fallback.
int Name_Lesen(const QStringList& namen, const QString& s, int fallback) {
    for (int i = 0; i < namen.size(); ++i)
        if (namen[i].compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return fallback;
}

// Reads and writes one QSettings either in the registry manner (missing texts are empty, missing
// integers an error) or in the INI manner (the current value is the default).
struct Quelle {
    QSettings& s;
    bool ini;
    QString Text(const QString& name, const QString& aktuell) const {
        return s.value(name, ini ? aktuell : QString()).toString();
    }
    int Zahl(const QString& name, int aktuell) const {
        QVariant v = s.value(name);
        if (!v.isValid()) {
            if (ini)
                return aktuell;
            throw EComPort(17);
        }
        bool ok = false;
        int n = v.toInt(&ok);
        if (!ok)
            throw EComPort(17);
        return n;
    }
};

} // namespace

namespace {
void Speichern(TCustomComPort& p, QSettings& s) {
    TStoredSettings g = p.StoredSettings();
    if (g.Contains(ssBasic)) {
        s.setValue("Port", p.Port());
        s.setValue("BaudRate", kBaud[p.BaudRate()]);
        if (p.BaudRate() == brCustom)
            s.setValue("CustomBaudRate", p.CustomBaudRate());
        s.setValue("StopBits", kStopp[p.StopBits()]);
        s.setValue("DataBits", kDaten[p.DataBits()]);
        s.setValue("Parity", kParitaet[p.Parity().Bits()]);
        s.setValue("FlowControl", kFluss[p.FlowControl().FlowControl()]);
    }
    if (g.Contains(ssOthers)) {
        s.setValue("EventChar", Zeichen_Text(p.EventChar()));
        s.setValue("DiscardNull", Ja_Nein(p.DiscardNull()));
    }
    if (g.Contains(ssParity)) {
        s.setValue("Parity.Check", Ja_Nein(p.Parity().Check()));
        s.setValue("Parity.Replace", Ja_Nein(p.Parity().Replace()));
        s.setValue("Parity.ReplaceChar", Zeichen_Text(p.Parity().ReplaceChar()));
    }
    if (g.Contains(ssBuffer)) {
        s.setValue("Buffer.OutputSize", p.Buffer().OutputSize());
        s.setValue("Buffer.InputSize", p.Buffer().InputSize());
    }
    if (g.Contains(ssTimeouts)) {
        const TComTimeouts& t = p.Timeouts();
        s.setValue("Timeouts.ReadInterval", t.ReadInterval());
        s.setValue("Timeouts.ReadTotalConstant", t.ReadTotalConstant());
        s.setValue("Timeouts.ReadTotalMultiplier", t.ReadTotalMultiplier());
        s.setValue("Timeouts.WriteTotalConstant", t.WriteTotalConstant());
        s.setValue("Timeouts.WriteTotalMultiplier", t.WriteTotalMultiplier());
    }
    if (g.Contains(ssFlowControl)) {
        const TComFlowControl& f = p.FlowControl();
        s.setValue("FlowControl.ControlRTS", kRTS[f.ControlRTS()]);
        s.setValue("FlowControl.ControlDTR", kDTR[f.ControlDTR()]);
        s.setValue("FlowControl.DSRSensitivity", Ja_Nein(f.DSRSensitivity()));
        s.setValue("FlowControl.OutCTSFlow", Ja_Nein(f.OutCTSFlow()));
        s.setValue("FlowControl.OutDSRFlow", Ja_Nein(f.OutDSRFlow()));
        s.setValue("FlowControl.TxContinueOnXoff", Ja_Nein(f.TxContinueOnXoff()));
        s.setValue("FlowControl.XonXoffIn", Ja_Nein(f.XonXoffIn()));
        s.setValue("FlowControl.XonXoffOut", Ja_Nein(f.XonXoffOut()));
        s.setValue("FlowControl.XoffChar", Zeichen_Text(f.XoffChar()));
        s.setValue("FlowControl.XonChar", Zeichen_Text(f.XonChar()));
    }
    s.sync();
    if (s.status() != QSettings::NoError)
        throw EComPort(16);
}

// Every value goes through the property's setter, so an open port takes it at once.
void Laden(TCustomComPort& p, const Quelle& q) {
    TStoredSettings g = p.StoredSettings();
    if (g.Contains(ssBasic)) {
        p.SetPort(q.Text("Port", p.Port()));
        p.SetBaudRate(TBaudRate(Name_Lesen(kBaud, q.Text("BaudRate", kBaud[p.BaudRate()]), br9600)));
        if (p.BaudRate() == brCustom)
            p.SetCustomBaudRate(q.ini ? q.s.value("CustomBaudRate", 9600).toInt()
                                      : q.Zahl("CustomBaudRate", p.CustomBaudRate()));
        p.SetStopBits(TStopBits(Name_Lesen(kStopp, q.Text("StopBits", kStopp[p.StopBits()]), sbOneStopBit)));
        p.SetDataBits(TDataBits(Name_Lesen(kDaten, q.Text("DataBits", kDaten[p.DataBits()]), dbEight)));
        p.Parity().SetBits(
            TParityBits(Name_Lesen(kParitaet, q.Text("Parity", kParitaet[p.Parity().Bits()]), prNone)));
        p.FlowControl().SetFlowControl(TFlowControl(
            Name_Lesen(kFluss, q.Text("FlowControl", kFluss[p.FlowControl().FlowControl()]), fcCustom)));
    }
    if (g.Contains(ssOthers)) {
        p.SetEventChar(Zeichen_Lesen(q.Text("EventChar", Zeichen_Text(p.EventChar()))));
        p.SetDiscardNull(Ist_Ja(q.Text("DiscardNull", Ja_Nein(p.DiscardNull()))));
    }
    if (g.Contains(ssParity)) {
        TComParity& r = p.Parity();
        r.SetCheck(Ist_Ja(q.Text("Parity.Check", Ja_Nein(r.Check()))));
        r.SetReplace(Ist_Ja(q.Text("Parity.Replace", Ja_Nein(r.Replace()))));
        r.SetReplaceChar(Zeichen_Lesen(q.Text("Parity.ReplaceChar", Zeichen_Text(r.ReplaceChar()))));
    }
    if (g.Contains(ssBuffer)) {
        TComBuffer& b = p.Buffer();
        b.SetOutputSize(q.Zahl("Buffer.OutputSize", b.OutputSize()));
        b.SetInputSize(q.Zahl("Buffer.InputSize", b.InputSize()));
    }
    if (g.Contains(ssTimeouts)) {
        TComTimeouts& t = p.Timeouts();
        t.SetReadInterval(q.Zahl("Timeouts.ReadInterval", t.ReadInterval()));
        t.SetReadTotalConstant(q.Zahl("Timeouts.ReadTotalConstant", t.ReadTotalConstant()));
        t.SetReadTotalMultiplier(q.Zahl("Timeouts.ReadTotalMultiplier", t.ReadTotalMultiplier()));
        t.SetWriteTotalConstant(q.Zahl("Timeouts.WriteTotalConstant", t.WriteTotalConstant()));
        t.SetWriteTotalMultiplier(q.Zahl("Timeouts.WriteTotalMultiplier", t.WriteTotalMultiplier()));
    }
    if (g.Contains(ssFlowControl)) {
        TComFlowControl& f = p.FlowControl();
        f.SetControlRTS(TRTSFlowControl(
            Name_Lesen(kRTS, q.Text("FlowControl.ControlRTS", kRTS[f.ControlRTS()]), rtsDisable)));
        f.SetControlDTR(TDTRFlowControl(
            Name_Lesen(kDTR, q.Text("FlowControl.ControlDTR", kDTR[f.ControlDTR()]), dtrDisable)));
        f.SetDSRSensitivity(Ist_Ja(q.Text("FlowControl.DSRSensitivity", Ja_Nein(f.DSRSensitivity()))));
        f.SetOutCTSFlow(Ist_Ja(q.Text("FlowControl.OutCTSFlow", Ja_Nein(f.OutCTSFlow()))));
        f.SetOutDSRFlow(Ist_Ja(q.Text("FlowControl.OutDSRFlow", Ja_Nein(f.OutDSRFlow()))));
        f.SetTxContinueOnXoff(Ist_Ja(q.Text("FlowControl.TxContinueOnXoff", Ja_Nein(f.TxContinueOnXoff()))));
        f.SetXonXoffIn(Ist_Ja(q.Text("FlowControl.XonXoffIn", Ja_Nein(f.XonXoffIn()))));
        f.SetXonXoffOut(Ist_Ja(q.Text("FlowControl.XonXoffOut", Ja_Nein(f.XonXoffOut()))));
        f.SetXoffChar(Zeichen_Lesen(q.Text("FlowControl.XoffChar", Zeichen_Text(f.XoffChar()))));
        f.SetXonChar(Zeichen_Lesen(q.Text("FlowControl.XonChar", Zeichen_Text(f.XonChar()))));
    }
}

// The INI file's section named after the component, for the duration of one store or load.
struct Abschnitt {
    QSettings& s;
    Abschnitt(QSettings& ini, const QString& name) : s(ini) { s.beginGroup(name); }
    ~Abschnitt() { s.endGroup(); }
};
} // namespace

void TCustomComPort::StoreToRegistry(QSettings& reg) {
    Speichern(*this, reg);
}

void TCustomComPort::StoreToIniFile(QSettings& ini) {
    Abschnitt a(ini, objectName());
    Speichern(*this, ini);
}

void TCustomComPort::LoadFromRegistry(QSettings& reg) {
    Laden(*this, Quelle{reg, false});
}

void TCustomComPort::LoadFromIniFile(QSettings& ini) {
    Abschnitt a(ini, objectName());
    Laden(*this, Quelle{ini, true});
}

} // namespace CPort
