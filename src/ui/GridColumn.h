#pragma once

#include "core/NumberFormat.h"
#include "db/RowSet.h"

#include <QColor>
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>
#include <optional>

// Colours of one cell; an invalid colour keeps the grid's normal one.
struct CellStyle
{
    QColor background;
    QColor foreground;
    bool bold = false;
};

// Decides a cell's colours from its whole row (another column's value may decide);
// no value means the grid's normal colours.
using ColourRule = std::function<std::optional<CellStyle>(const RowSet& rows, int row)>;

// One column of a data grid: which field it shows, under which header, and how the
// value turns into what the user sees.
struct GridColumn
{
    enum class Visibility
    {
        Shown,   // visible; the user may hide it through the column chooser
        Offered, // hidden; the user may show it through the column chooser
        Hidden,  // hidden and never offered: a field the window only reads
    };
    enum class Kind
    {
        Text,      // the value as text
        Number,    // a plain number
        Amount,    // whole won with thousands separators: 30000 -> "30,000", -10000 -> "-10,000"
        Lookup,    // key -> text through a lookup list set at run time; an unknown key shows nothing
        FixedText, // code -> text from `texts`
        Icon,      // code -> icon from `icons`, no text; `texts` give the hint
    };

    QString field;
    QString header;
    Visibility visibility = Visibility::Shown;
    Kind kind = Kind::Text;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Lookup: the list is set by name on the model; these name its key and text fields.
    QString lookupName;
    QString lookupKey;
    QString lookupText;
    QHash<qint64, QString> texts;
    QHash<qint64, QIcon> icons;
    ColourRule colour;
    // Share of the grid's width, relative to the other shown columns.
    int width = 100;
    // Text of resident numbers: masked unless *residentNumbersShown (the switch
    // "주민번호 보기" of the session, which outlives the column).
    bool residentNumber = false;
    const bool* residentNumbersShown = nullptr;

    static GridColumn text(const QString& field, const QString& header);
    static GridColumn number(const QString& field, const QString& header);
    static GridColumn amount(const QString& field, const QString& header);
    static GridColumn lookup(const QString& field, const QString& header, const QString& lookupName,
                             const QString& keyField, const QString& textField);
    static GridColumn fixedTexts(const QString& field, const QString& header, QHash<qint64, QString> texts);
    static GridColumn icon(const QString& field, const QString& header, QHash<qint64, QIcon> icons,
                           QHash<qint64, QString> hints = {});
    // A field the window reads but never shows.
    static GridColumn hiddenField(const QString& field);

    // Chainable adjustments for definitions written as one expression.
    GridColumn& offered();
    GridColumn& hidden();
    GridColumn& aligned(Qt::Alignment horizontal);
    GridColumn& centred() { return aligned(Qt::AlignHCenter); }
    GridColumn& coloured(ColourRule rule);
    GridColumn& widthShare(int share);
    GridColumn& residentNumbers(const bool& wholeShown);

    bool isShown() const { return visibility == Visibility::Shown; }
    bool isChoosable() const { return visibility != Visibility::Hidden; }

    // What a cell of this column shows for value: empty for NULL; a Lookup column
    // takes its text from lookup (key -> text), which the grid holds.
    QString textOf(const QVariant& value, const QHash<qint64, QString>& lookup = {}) const;
};

// A cell's style as the value of a model role: the brush of Qt::BackgroundRole or
// Qt::ForegroundRole, a bold font for Qt::FontRole; nothing for the normal colours.
QVariant cellStyleData(const std::optional<CellStyle>& style, int role);

// A plain number: whole values without decimals, others as short as exact.
QString formatNumber(const QVariant& value);
