/*
 * Shows one pill per language in a row that scrolls sideways when it is wider than the space it
 * gets. A click travels from the pill through the choice group as a raw value, which is turned
 * back into a language, stored as the selection and then announced with activated().
 * setSelection() does not emit that signal itself. The widget has a fixed height that is
 * recomputed whenever the scroll range changes, so the bar gets room of its own.
 */
#include "pages/integrations/LanguageTabs.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/ChoiceGroup.h"
#include "ui/kit/HoverTracking.h"
#include "ui/kit/Palette.h"
#include "ui/kit/ThinScrollBar.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>

namespace {
const QColor selectedGround(0x0F, 0x11, 0x17);
const QColor restGround(0xF3, 0xF4, 0xF6);
const QColor restText(0x4B, 0x55, 0x63);
constexpr int dotSize = 7;
constexpr int dotGap = 7;
constexpr int horizontalPadding = 11;
constexpr int verticalPadding = 6;
constexpr int rowBottom = 4;
} // namespace

// A button that paints its own ground, colour dot and title. Its language is fixed at construction
// and is what pill() searches by.
class LanguageTabs::Pill : public HoverTracking<QAbstractButton>
{
public:
    Pill(CodeLanguage language, QWidget* parent) : HoverTracking(parent), language(language)
    {
        setObjectName(QStringLiteral("languagePill:") + language.rawValue());
        setAccessibleName(language.title());
        setCursor(Qt::PointingHandCursor);
        // Focus comes by the Tab key and not by a click, so the ring in paintEvent() marks
        // keyboard use.
        setFocusPolicy(Qt::TabFocus);
        setFont(uiFont(11.5, QFont::DemiBold));
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF metrics(font());
        // The fixed part is 11 * 2 + 7 + 7 = 36. A title 40.3 wide gives 76.3, rounded up to 77 so
        // that its last letter is not cut.
        const qreal width = horizontalPadding * 2 + dotSize + dotGap + metrics.horizontalAdvance(language.title());
        return QSize(int(std::ceil(width)), int(std::ceil(metrics.height())) + verticalPadding * 2);
    }

    const CodeLanguage language;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 8, 8);
        QColor ground = isChecked() ? selectedGround : restGround;
        // Hover and press change only an unchecked pill; the chosen one keeps its dark ground.
        if (!isChecked() && (isHovered() || isDown()))
            ground = Palette::slate200;
        painter.fillPath(shape, ground);
        if (hasFocus())
            painter.strokePath(shape, QPen(Palette::blue400, 1.5));
        // Dividing by 2.0 keeps the half pixel: in a pill 26 high the dot starts at (26 - 7) / 2.0
        // = 9.5.
        const QRectF dot(horizontalPadding, (height() - dotSize) / 2.0, dotSize, dotSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(language.color());
        painter.drawEllipse(dot);
        painter.setPen(isChecked() ? QColor(Qt::white) : restText);
        painter.setFont(font());
        // The dot ends at 11 + 7 = 18, so the title starts at 25. This has to match the sum in
        // sizeHint(), or the right padding is lost.
        painter.drawText(QRectF(dot.right() + dotGap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                         language.title());
    }
};

LanguageTabs::LanguageTabs(CodeLanguage selection, QWidget* parent) : QScrollArea(parent), m_selection(selection)
{
    setObjectName(QStringLiteral("languageTabs"));
    setFrameShape(QFrame::NoFrame);
    // The pills take the focus, not the row that scrolls them.
    setFocusPolicy(Qt::NoFocus);
    // Lets the row grow with the viewport, which gives the stretch at its end some space to take.
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The kit's slim bar on the dark panel, not the platform's light grey one.
    makeThinScrollBar(horizontalScrollBar(), ThinScrollBarTone::dark);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    viewport()->setAutoFillBackground(false);

    // Has no parent at first; setWidget() below hands it to the scroll area, which then owns it.
    m_row = new QWidget;
    m_row->setAutoFillBackground(false);
    auto* row = new QHBoxLayout(m_row);
    row->setContentsMargins(0, 0, 0, rowBottom);
    row->setSpacing(6);
    auto* group = new ChoiceGroup(this);
    m_group = group;
    for (const CodeLanguage language : CodeLanguage::allCases()) {
        auto* pill = new Pill(language, m_row);
        m_pills.append(pill);
        group->addButton(pill, language.rawValue());
        connect(pill, &QAbstractButton::toggled, pill, qOverload<>(&QWidget::update));
        row->addWidget(pill, 0, Qt::AlignVCenter);
    }
    connect(group, &ChoiceGroup::chosen, this, [this](const QVariant& value) {
        // A value that is no known language is dropped without a signal.
        if (const std::optional<CodeLanguage> language = CodeLanguage::fromRawValue(value.toString())) {
            setSelection(*language);
            emit activated(*language);
        }
    });
    row->addStretch(1);
    setWidget(m_row);
    // The maximum rises above 0 once the pills no longer fit, and the height then has to grow by
    // the bar.
    connect(horizontalScrollBar(), &QScrollBar::rangeChanged, this, &LanguageTabs::fitHeight);
    // The member already holds this value; the call checks the matching pill, so it has to follow
    // the loop that creates them.
    setSelection(selection);
    fitHeight();
}

void LanguageTabs::setSelection(CodeLanguage language)
{
    m_selection = language;
    m_group->setChoice(language.rawValue());
    // The chosen pill in view, also when the row scrolls.
    if (QAbstractButton* chosen = pill(language))
        ensureWidgetVisible(chosen, 24, 0);
}

void LanguageTabs::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, because scrolling to the pill depends on the range for the new
    // size.
    QScrollArea::resizeEvent(event);
    // A language chosen on an earlier visit may sit beyond the first pills.
    if (QAbstractButton* chosen = pill(m_selection))
        ensureWidgetVisible(chosen, 24, 0);
}

QAbstractButton* LanguageTabs::pill(CodeLanguage language) const
{
    for (Pill* pill : m_pills) {
        if (pill->language == language)
            return pill;
    }
    // Reached when the language is not among allCases(), which is why the callers test the result.
    return nullptr;
}

QSize LanguageTabs::sizeHint() const
{
    int height = m_row->sizeHint().height();
    // A row 30 high with a bar of 8 asks for 38 while it scrolls, and for 30 when all pills fit.
    if (horizontalScrollBar()->maximum() > 0)
        height += horizontalScrollBar()->sizeHint().height();
    return QSize(m_row->sizeHint().width(), height);
}

QSize LanguageTabs::minimumSizeHint() const
{
    // A small width lets a narrow parent shrink the row and scroll it, instead of being held to
    // the full width of the pills.
    return QSize(120, sizeHint().height());
}

void LanguageTabs::fitHeight()
{
    // Only the height is fixed. With the vertical bar switched off, a new height leaves the
    // horizontal range as it was, so this does not trigger itself again.
    setFixedHeight(sizeHint().height());
}
