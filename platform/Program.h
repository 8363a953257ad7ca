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

// True when another copy of the game runs for this user, whatever the environment
// of either copy says. The first call that finds none makes this process the running
// copy until it ends; the system releases the claim even when a copy crashes.
bool anotherCopyRunning();

// The name by which copies find each other, set before the first anotherCopyRunning().
// Tests give their copies a name of their own, so that they never meet a game the user
// plays, nor the copies of another test.
void setRunningCopyName(const QString &name);
QString runningCopyName();

// Ends the program once the running handler returns; nothing is saved.
void end();

// Shows a failure, prints it on standard error and ends the program at once.
[[noreturn]] void fail(const QString &message);

} // namespace Program
