#pragma once

#include "ui/kit/HoverTracking.h"

#include <QAbstractButton>
#include <QPointer>

class ShellStore;

// The top bar's chip of referral earnings from the shell store's summary:
// total earned, pending and available (only available when compact). It is
// hidden without a summary, or while the programme is off and nothing was
// earned. Pressing it shows the referral page.
class ReferralEarningsBadge : public HoverTracking<QAbstractButton>
{
    Q_OBJECT

public:
    ReferralEarningsBadge(ShellStore& shell, bool compact, QWidget* parent = nullptr);

    bool isCompact() const { return m_compact; }
    void setCompact(bool compact);
    // Whether the summary calls for the badge (it is hidden otherwise).
    bool hasContent() const;

    // The size in the compact or the wide form.
    QSize sizeFor(bool compact) const;
    QSize sizeHint() const override { return sizeFor(m_compact); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Figure
    {
        QString caption;
        QString value;
        QColor color;
        qreal width = 0; // of the wider of the two lines
    };

    void refresh();
    // The figures of the compact or the wide form.
    QList<Figure> figures(bool compact) const;

    QPointer<ShellStore> m_shell;
    bool m_compact;
    // The wide form's figures, made when the summary changes: the badge is
    // repainted with every frame of the backdrop behind the page.
    QList<Figure> m_figures;
};
