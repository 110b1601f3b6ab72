#pragma once
// Keys pressed with Alt type nothing, in every window of the program.
//
// Alt with a letter is the access key of a button ("&Save"). Where no enabled button of the active
// window has that letter, the key goes on to the widget with the focus as the letter itself: a line edit
// would take "w" from Alt+W, a list that searches as you type would move its selection. The filter,
// installed once on the application object, drops every key press with Alt that brings text, after the
// access keys had their turn (they are matched before the key press is delivered, so they keep working).
// It covers every kind of field alike: line edits, spin boxes, combo boxes, text editors and lists, of
// the embedded panels and of the ordinary dialogs. Characters typed with AltGr (€, @, {, \) arrive: AltGr
// is no Alt (the system reports it as the group switch). In an open menu, Alt with a letter still chooses
// the menu entry of that letter.
#include <QKeyEvent>

namespace Tastenfilter {

// Installs the filter on the application object; a second call does nothing.
void Installieren();

// True for a key press the filter drops: Alt held without AltGr, and text that would be typed.
bool Alt_Tippt(const QKeyEvent& taste);

} // namespace Tastenfilter
