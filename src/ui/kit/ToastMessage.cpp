/*
 * Builds toasts, giving each a fresh random id so equal texts compare unequal.
 */
#include "ui/kit/ToastMessage.h"

ToastMessage ToastMessage::success(const QString& text)
{
    return {Kind::Success, text, QUuid::createUuid()};
}

ToastMessage ToastMessage::error(const QString& text)
{
    return {Kind::Error, text, QUuid::createUuid()};
}
