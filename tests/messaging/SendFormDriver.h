#pragma once

// Drives a send form by the object names of its parts, as a user would.

#include "pages/messaging/SMSSendForm.h"
#include "pages/messaging/SendSMSButton.h"
#include "ui/kit/CapsuleBadge.h"
#include "ui/kit/FieldChrome.h"
#include "ui/kit/FieldError.h"
#include "ui/kit/MessageEditor.h"
#include "ui/kit/MessagePreview.h"
#include "ui/kit/OptionPicker.h"
#include "ui/kit/SymbolLabel.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using namespace Qt::StringLiterals;

inline QList<SenderOption> senders(std::initializer_list<std::pair<qint64, QString>> list)
{
    QList<SenderOption> out;
    for (const auto& [id, name] : list)
        out.append(SenderOption{id, name, std::nullopt});
    return out;
}

// A GSM text of `length` characters.
inline QString gsmText(int length)
{
    return QString(length, u'a');
}

struct SendFormDriver
{
    SMSSendForm* form;

    template<class T>
    T* part(const QString& name) const
    {
        T* found = form->findChild<T*>(name);
        if (!found)
            qFatal("no %s in the form", qPrintable(name));
        return found;
    }

    QLineEdit* phone() const { return part<QLineEdit>(u"phoneNumberInput"_s); }
    QPlainTextEdit* message() const { return part<QPlainTextEdit>(u"messageEditorText"_s); }
    OptionPicker* picker() const { return part<OptionPicker>(u"senderPicker"_s); }
    SendSMSButton* button() const { return part<SendSMSButton>(u"sendButton"_s); }
    QString senderCount() const { return part<CapsuleBadge>(u"senderCount"_s)->text(); }
    FieldChrome* phoneChrome() const { return part<FieldChrome>(u"phoneNumberChrome"_s); }

    // The text of a line when it is shown, else empty.
    QString line(const QString& name) const
    {
        auto* error = part<FieldError>(name);
        return error->isVisibleTo(form) ? error->text() : QString();
    }
    QString phoneError() const { return line(u"phoneNumberError"_s); }
    QString senderError() const { return line(u"senderError"_s); }
    QString senderNote() const { return line(u"senderNote"_s); }
    QString messageError() const { return line(u"messageEditorError"_s); }

    void typePhone(const QString& text) const { QTest::keyClicks(phone(), text); }
    // For texts with a tab, which a key click would spend on moving the focus.
    void pastePhone(const QString& text) const { phone()->insert(text); }
    void setMessage(const QString& text) const { message()->setPlainText(text); }
    // Picks the sender at that place in the picker's menu.
    void choose(int index) const
    {
        picker()->openMenu();
        QMenu* menu = picker()->menu();
        if (!menu)
            qFatal("the sender menu did not open");
        menu->actions().at(index)->trigger();
        menu->close();
    }
    void press() const { QTest::mouseClick(button(), Qt::LeftButton); }

    // A valid form: number, the sender at `index`, message.
    void fill(const QString& number, int index, const QString& text) const
    {
        typePhone(number);
        choose(index);
        setMessage(text);
    }
};

} // namespace
