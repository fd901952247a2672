#pragma once

#include <QString>
#include <QUuid>

// A transient success or error text over a page. Every showing has its own id,
// so the same text shown again is a new toast with its own display time.
struct ToastMessage
{
    enum class Kind { Success, Error };

    Kind kind = Kind::Success;
    QString text;
    QUuid id;

    static ToastMessage success(const QString& text);
    static ToastMessage error(const QString& text);

    friend bool operator==(const ToastMessage&, const ToastMessage&) = default;
};
