#pragma once

#include <QWidget>

#include <optional>

class IconButton;
class PlainLabel;

// The header of the payment sheet on its indigo-to-violet gradient: the
// document symbol, the step's title and the invoice, the amount due once
// known, and the close button (also Escape).
//
// Object names: "invoicePayHeader", inside "invoicePayTitle",
// "invoicePaySubtitle", "amountDue", "amountDueValue", "invoicePayCloseButton".
class InvoicePayHeader : public QWidget
{
    Q_OBJECT
public:
    explicit InvoicePayHeader(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    // None hides the amount.
    void setAmount(const std::optional<QString>& amount);

    QString title() const;
    QString subtitle() const;
    IconButton* closeButton() const { return m_close; }

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlainLabel* m_title;
    PlainLabel* m_subtitle;
    QWidget* m_amountBox;
    PlainLabel* m_amount;
    IconButton* m_close;
};
