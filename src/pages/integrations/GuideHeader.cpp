/*
 * Lays out the guide's heading as one row: a book symbol, the title over its subtitle, and a chip
 * with the base address. The titles take the spare width while the chip keeps its natural size.
 * The address is handed in by the caller and the language count is read from CodeLanguage, both
 * once at construction, so neither follows later changes.
 */
#include "pages/integrations/GuideHeader.h"

#include "pages/integrations/CodeLanguage.h"
#include "pages/integrations/TagLabel.h"
#include "ui/kit/AccessibilityHidden.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Palette.h"
#include "ui/kit/PlainLabel.h"
#include "ui/kit/SurfaceShadow.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The white chip of the base address, with its faint shadow.
class BaseAddressChip : public QWidget
{
public:
    // Builds the chip's row of globe, caption and address. The child widgets get the chip as
    // parent and are deleted with it; the shadow is deleted by the destructor.
    BaseAddressChip(const QString& address, QWidget* parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("baseAddressChip"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 7, 12, 7);
        row->setSpacing(6);
        auto* globe = new SymbolLabel(QStringLiteral("globe"), Palette::indigo500, 11, QFont::Medium, this);
        // The caption beside it already says what the address is, so screen readers can skip the
        // globe.
        hideFromAccessibility(globe);
        row->addWidget(globe);
        row->addWidget(new PlainLabel(QStringLiteral("Base URL"), uiFont(11, QFont::Medium), Palette::slate500, this));
        // Selectable, on the chip's own white.
        auto* value = new TagLabel(address, {monospacedFont(11, QFont::Medium), Palette::slate800, Qt::transparent,
                                             QColor(), QMargins(), 0},
                                   true, this);
        value->setObjectName(QStringLiteral("baseAddress"));
        // Spoken with its caption, so that the address makes sense when it is reached on its own.
        value->setAccessibleName(QStringLiteral("Base URL ") + address);
        row->addWidget(value);
        // Holds the chip at its size hint, so that spare width in the header goes to the titles.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // The radius of 9 must match the rectangle in paintEvent(), or the shadow would show a
        // different corner from the chip.
        m_shadow = new SurfaceShadow(this, 9, {{QColor::fromRgbF(0, 0, 0, 0.05f), 3, QPointF(0, 1)}});
    }
    ~BaseAddressChip() override { delete m_shadow; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        // No half pixel inset is needed here, since the shape is only filled and has no border to
        // be cut off.
        shape.addRoundedRect(QRectF(rect()), 9, 9);
        painter.fillPath(shape, Qt::white);
    }

private:
    QPointer<SurfaceShadow> m_shadow;
};
} // namespace

QString GuideHeader::subtitleText()
{
    // Counted from the list of languages, so the sentence stays right when one is added: a list of
    // 8 gives "Working examples in 8 languages, pre-filled with your credentials."
    return QStringLiteral("Working examples in ") + QString::number(CodeLanguage::allCases().size())
         + QStringLiteral(" languages, pre-filled with your credentials.");
}

GuideHeader::GuideHeader(const QString& baseAddress, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("guideHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* book = new SymbolLabel(QStringLiteral("book.pages.fill"), Palette::indigo600, 18, QFont::Normal, this);
    hideFromAccessibility(book);
    row->addWidget(book, 0, Qt::AlignBottom);

    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto* title = new PlainLabel(QStringLiteral("API Developer Guide"), uiFont(18, QFont::DemiBold), Palette::gray800, this);
    title->setObjectName(QStringLiteral("guideTitle"));
    auto* subtitle = new PlainLabel(subtitleText(), uiFont(12), Palette::slate500, this);
    subtitle->setObjectName(QStringLiteral("guideSubtitle"));
    // Lets a narrow window break the subtitle into more lines. The row then grows taller, and the
    // book and the chip stay at its bottom edge.
    subtitle->setWordWrap(true);
    titles->addWidget(title);
    titles->addWidget(subtitle);
    row->addLayout(titles, 1);
    row->addWidget(new BaseAddressChip(baseAddress, this), 0, Qt::AlignBottom);
}
