#pragma once

#include <QString>

#include <stdexcept>

// A failure that ends the program. It travels up to the application, which shows
// it once in a message box and ends; nothing catches it on the way.
class RuntimeError : public std::runtime_error
{
public:
    explicit RuntimeError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }

    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};
