/*
 * Collects a page's texts from its labels and charts, and recognises a text that shows a broken
 * number. Labels give their full text, hidden ones included, because findChildren() does not look
 * at visibility.
 */
#include "support/shell/ShownTexts.h"

#include "ui/charts/CategoryChart.h"
#include "ui/kit/ElidedLabel.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

QStringList shownTexts(QWidget* page)
{
    QStringList shown;
    for (auto* label : page->findChildren<QLabel*>())
        shown.append(label->text());
    for (auto* label : page->findChildren<ElidedLabel*>())
        shown.append(label->text());
    for (auto* chart : page->findChildren<CategoryChart*>()) {
        for (int x = 0; x < chart->width(); x += 8)
            QTest::mouseMove(chart, QPoint(x, chart->height() / 2));
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(chart);
        QAccessibleTableInterface* table = iface ? iface->tableInterface() : nullptr;
        // A chart without a table interface adds no cells: the null check ends the loop before
        // rowCount() is called.
        for (int row = 0; table && row < table->rowCount(); ++row)
            for (int column = 0; column < table->columnCount(); ++column)
                shown.append(table->cellAt(row, column)->text(QAccessible::Name));
    }
    return shown;
}

bool isNoNumber(const QString& text)
{
    // The word boundaries keep "finance" and "info" from matching through their "nan" and "inf".
    static const QRegularExpression word(QStringLiteral(R"(\b(nan|inf|infinity)\b)"),
                                         QRegularExpression::CaseInsensitiveOption);
    // Matches the lowest 64-bit integer only when it is grouped with commas.
    return word.match(text).hasMatch() || text.contains(QStringLiteral("-9,223,372,036,854,775,808"));
}
