/*
 * Builds a search box around a QLineEdit and tells the user's edits from the owner's. Text changes
 * arrive through textChanged, which refreshes the clear button and emits textEdited() unless
 * setText() has raised m_settingText. The clear button takes the same path, so clearing is
 * reported as an edit. The line edit is frameless and transparent because paintEvent() draws the
 * box behind it.
 */
#include "ui/kit/SearchField.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/IconButton.h"
#include "ui/kit/Palette.h"
#include "ui/kit/SymbolLabel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScopedValueRollback>

SearchField::SearchField(const QString& placeholder, int fieldWidth, const QColor& fill, QWidget* parent)
    : QWidget(parent), m_fill(fill)
{
    setObjectName(QStringLiteral("searchField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 7, 10, 7);
    row->setSpacing(6);

    auto* glass = new SymbolLabel(QStringLiteral("magnifyingglass"), Palette::slate400, 13, QFont::Normal, this);
    row->addWidget(glass);

    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_edit->setAccessibleName(placeholder);
    m_edit->setPlaceholderText(placeholder);
    m_edit->setFrame(false);
    m_edit->setFont(uiFont(13));
    m_edit->setFixedWidth(fieldWidth);
    QPalette p = m_edit->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, Palette::slate900);
    p.setColor(QPalette::PlaceholderText, Palette::slate400);
    m_edit->setPalette(p);
    row->addWidget(m_edit);

    m_clear = new IconButton(QStringLiteral("xmark.circle.fill"), QStringLiteral("Clear search"), this);
    m_clear->setObjectName(QStringLiteral("clearSearchButton"));
    m_clear->setSymbol(QStringLiteral("xmark.circle.fill"), Palette::slate400, 13, QFont::Normal);
    m_clear->setTile(QSizeF(16, 16), 8, Qt::transparent, Qt::transparent);
    // Without focus of its own the button stays out of the Tab order.
    m_clear->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_clear);

    // Focus given to the whole field goes to the line edit, so owners need not reach for it.
    setFocusProxy(m_edit);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // Every change but the owner's own: typed, pasted, cleared, or set by
    // assistive technology through the editable-text interface.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        updateClearButton();
        if (!m_settingText)
            emit textEdited(text);
    });
    connect(m_clear, &QAbstractButton::clicked, this, [this] {
        m_edit->clear();
        m_edit->setFocus();
    });
    // No textChanged has come yet, so the first state is set here.
    updateClearButton();
}

QString SearchField::text() const
{
    return m_edit->text();
}

void SearchField::setText(const QString& text)
{
    if (text == m_edit->text())
        return;
    // textChanged is emitted inside QLineEdit::setText(), so the flag needs to be up for that call
    // only; the rollback lowers it when the scope ends.
    const QScopedValueRollback setting(m_settingText, true);
    m_edit->setText(text);
}

void SearchField::setClearButtonShown(bool shown)
{
    m_clearAllowed = shown;
    updateClearButton();
}

void SearchField::updateClearButton()
{
    // Hidden but keeping its room, so the box does not change width.
    QSizePolicy keep = m_clear->sizePolicy();
    // When the button is not allowed its room is given up as well, and the box becomes narrower.
    keep.setRetainSizeWhenHidden(m_clearAllowed);
    m_clear->setSizePolicy(keep);
    m_clear->setVisible(m_clearAllowed && !m_edit->text().isEmpty());
}

void SearchField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // Half of the 1-wide border falls outside the path, so an inset of 0.5 keeps it within the
    // widget.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(box, m_fill);
    painter.setPen(QPen(Palette::slate200, 1));
    painter.drawPath(box);
}
