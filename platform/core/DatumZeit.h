#pragma once
// Date-times are f64 days since 1899-12-30 00:00, the fraction being the time of day, in naive local time.
// They are never routed through a time-zone conversion: a 24-hour recording may cross a change of
// daylight-saving time and must keep the recorder's wall-clock times.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

namespace DatumZeit {

constexpr int64_t kMsProTag = 86'400'000;

// Whole milliseconds since 1899-12-30 00:00 (rounded to the nearest millisecond).
int64_t Millisekunden(double datum_zeit);
double Aus_Millisekunden(int64_t ms);

double Kodieren(const QDate& datum, int stunde = 0, int minute = 0, int sekunde = 0, int ms = 0);
QDate Datum(double datum_zeit);
// Milliseconds since midnight of the date-time's own day.
int Ms_des_Tages(double datum_zeit);

// Date patterns of the settings: "DD.MM.YYYY", "MM.DD.YYYY", "YYYY.MM.DD" (files always use the first).
// Time patterns: "hh:mm", "hh:mm:ss", "hh:mm am/pm", "hh:mm:ss am/pm".
inline const QString kDateiDatum = QStringLiteral("DD.MM.YYYY");
inline const QString kDateiZeit = QStringLiteral("hh:mm:ss");

QString Datum_Text(double datum_zeit, const QString& muster = kDateiDatum);
QString Zeit_Text(double datum_zeit, const QString& muster = kDateiZeit);

// Parse a date in the given pattern; day and month may have one digit, a two-digit year lies
// within 50 years of today. Empty result when the text is not a valid date.
std::optional<double> Datum_Lesen(const QString& text, const QString& muster = kDateiDatum);
// Parse a time of day "h:mm", "h:mm:ss", optionally followed by "am"/"pm"; fraction of a day.
std::optional<double> Zeit_Lesen(const QString& text);

} // namespace DatumZeit
