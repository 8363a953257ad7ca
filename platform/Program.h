#pragma once

#include <QString>

#include <functional>

// What the game takes from the system as a program: its message box, the test
// for another running copy, and the ways it ends.
namespace Program {

inline const QString Name = QStringLiteral("Orvelt");

// A message with one OK button; returns once the user has dismissed it.
void messageBox(const QString &text, const QString &title);

// Lets a test host answer message boxes itself instead of showing them.
using MessageBoxHandler = std::function<void(const QString &text, const QString &title)>;
void setMessageBoxHandler(MessageBoxHandler handler);

// True when another copy of the game runs for this user. The first call that
// finds none makes this process the running copy until it ends; the system
// releases the claim even when a copy crashes.
bool anotherCopyRunning();

// Ends the program once the running handler returns; nothing is saved.
void end();

// Shows a failure, prints it on standard error and ends the program at once.
[[noreturn]] void fail(const QString &message);

} // namespace Program
