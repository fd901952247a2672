#pragma once

#include <QValidator>

// Keeps only what a field may hold (digits of an amount, say), however the
// text arrives: typed, pasted, or set whole by assistive technology through
// the editable-text interface. The caret stays after what it was after.
class FilteringValidator : public QValidator
{
public:
    using Filter = QString (*)(const QString& text);

    FilteringValidator(Filter filter, QObject* parent) : QValidator(parent), m_filter(filter) {}

    State validate(QString& input, int& position) const override
    {
        position = int(m_filter(input.left(position)).size());
        input = m_filter(input);
        return Acceptable;
    }

private:
    Filter m_filter;
};
