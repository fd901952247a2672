/*
 * Shows references as rows of text, bar and count, or a message when there are none.
 * setReferences() does the work: it takes the current rows out of the layout, reuses those whose
 * reference text comes back, creates what is missing and discards the rest. The query methods read
 * back from the rows and answer with an empty value for an index that has no row.
 */
#include "pages/shared/TopReferencesList.h"

#include "pages/shared/DeliveryStatusFigures.h"
#include "ui/blocks/EmptyPanelText.h"
#include "ui/blocks/ProgressTrack.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/DiscardWidget.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Formatters.h"
#include "ui/kit/Palette.h"
#include "ui/kit/TabularNumberLabel.h"
#include "ui/kit/ToolTips.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>

namespace {

QBrush referenceFill()
{
    QLinearGradient gradient(0, 0, 1, 0);
    // Makes the coordinates fractions of the filled shape, so 0 to 1 spans it whatever its width
    // in pixels.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, QColor(0xE0, 0x8E, 0x00));
    gradient.setColorAt(1, QColor(0xDC, 0x26, 0x26));
    return gradient;
}

} // namespace

// One reference: text, bar and count, with a line along its bottom unless last.
class TopReferencesList::Row : public QWidget
{
public:
    explicit Row(QWidget* parent) : QWidget(parent)
    {
        auto* items = new QHBoxLayout(this);
        items->setContentsMargins(0, 9, 0, 9);
        items->setSpacing(10);
        m_reference = new ElidedLabel(QString(), uiFont(12, QFont::DemiBold), Palette::slate900, Qt::ElideRight, this);
        // Text and bar both ignore their width hints and have stretch 1, so they split the free
        // width evenly and a long reference cannot push the bar aside.
        m_reference->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        items->addWidget(m_reference, 1);
        m_track = new ProgressTrack(0, referenceFill(), this);
        m_track->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        items->addWidget(m_track, 1);
        m_count = new TabularNumberLabel(this);
        m_count->setTextFont(uiFont(11, QFont::Bold));
        m_count->setColor(Palette::slate500);
        // Keeps short counts in a column of equal width, so the bars line up from row to row.
        m_count->setMinimumWidth(42);
        items->addWidget(m_count, 0, Qt::AlignRight | Qt::AlignVCenter);
    }

    void set(const DeliveryReference& reference, double fraction, bool divider)
    {
        m_reference->setText(reference.reference);
        // The label may cut the text, so the tool tip carries it in full.
        setPlainToolTip(m_reference, reference.reference);
        m_count->setText(formatInteger(reference.total));
        m_track->setFraction(fraction);
        setAccessibleName(reference.reference + QStringLiteral(", ") + formatInteger(reference.total));
        m_divider = divider;
        update();
    }

    // setReferences() uses this text as the key for finding the row again.
    QString reference() const { return m_reference->text(); }
    QString count() const { return m_count->text(); }
    double fraction() const { return m_track->fraction(); }
    bool divider() const { return m_divider; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_divider)
            QPainter(this).fillRect(QRect(0, height() - 1, width(), 1), Palette::slate200);
    }

private:
    ElidedLabel* m_reference;
    ProgressTrack* m_track;
    TabularNumberLabel* m_count;
    bool m_divider = false;
};

TopReferencesList::TopReferencesList(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("topReferences"));
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_empty = new EmptyPanelText(QStringLiteral("No delivery status references in this period"), this);
    m_empty->setObjectName(QStringLiteral("topReferencesEmpty"));
    m_column->addWidget(m_empty);
    // Needs m_column and m_empty, and shows the message until references arrive.
    setReferences({});
}

void TopReferencesList::setReferences(const QList<DeliveryReference>& references)
{
    // Rows are kept by their reference text, like the list's identities.
    QMultiHash<QString, Row*> old;
    for (Row* row : std::as_const(m_rows)) {
        // This takes the row out of the layout but does not delete it; it stays a child widget,
        // held in old. A multi-hash keeps rows with equal text apart, where a plain hash would
        // drop one of them.
        m_column->removeWidget(row);
        old.insert(row->reference(), row);
    }
    m_rows.clear();

    const double scale = double(DeliveryFigures::referenceScaleMaximum(references));
    for (int i = 0; i < references.size(); ++i) {
        const DeliveryReference& reference = references[i];
        // take() removes the row it returns, so two equal references get two different rows. It
        // gives null when none is left, and a new row is made.
        Row* row = old.take(reference.reference);
        if (!row)
            row = new Row(this);
        row->setObjectName(QStringLiteral("referenceRow:%1").arg(i));
        // With a scale of 200, a total of 50 fills a quarter of the bar. Of three rows the first
        // two get a divider.
        row->set(reference, double(reference.total) / scale, i + 1 < references.size());
        // All rows left the layout above, so index i puts them in list order ahead of m_empty,
        // which stays last.
        m_column->insertWidget(i, row);
        row->show();
        m_rows.append(row);
    }
    // What remains in old matched no reference, and m_rows no longer points to it.
    for (Row* row : std::as_const(old))
        discardWidget(row);
    m_empty->setVisible(references.isEmpty());
}

bool TopReferencesList::isEmptyState() const
{
    // Asks relative to this list, so the answer holds even while the list itself is not on screen.
    return m_empty->isVisibleTo(this);
}

QString TopReferencesList::referenceText(int row) const
{
    // value() returns a null pointer for an index out of range, so the row is read after that
    // check.
    return m_rows.value(row) ? m_rows[row]->reference() : QString();
}

QString TopReferencesList::countText(int row) const
{
    return m_rows.value(row) ? m_rows[row]->count() : QString();
}

double TopReferencesList::fraction(int row) const
{
    return m_rows.value(row) ? m_rows[row]->fraction() : 0.0;
}

bool TopReferencesList::hasDivider(int row) const
{
    return m_rows.value(row) && m_rows[row]->divider();
}
