/*
 * Column definitions for a data grid and the text and style of their cells. Each factory starts
 * from text(), the plain default column, and changes only what its kind needs. The chainable
 * setters then change one setting and return the same column. textOf uses the kind to turn a raw
 * cell value into the text shown. cellStyleData turns the style from a colour rule into the value
 * of one model role. formatNumber prints plain numbers.
 */
#include "ui/GridColumn.h"

#include "core/ResidentNumber.h"

#include <QBrush>
#include <QFont>
#include <cmath>

using namespace Qt::StringLiterals;

// Every other factory starts here, so the struct's defaults (Shown, Text, left aligned, width 100,
// no masking) carry into them unless they overwrite one.
GridColumn GridColumn::text(const QString& field, const QString& header)
{
    GridColumn c;
    c.field = field;
    c.header = header;
    return c;
}

GridColumn GridColumn::number(const QString& field, const QString& header)
{
    GridColumn c = text(field, header);
    c.kind = Kind::Number;
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

// Built on number(), so it keeps the right alignment; only the kind differs, and textOf uses the
// kind to send the value through formatAmount instead of formatNumber.
GridColumn GridColumn::amount(const QString& field, const QString& header)
{
    GridColumn c = number(field, header);
    c.kind = Kind::Amount;
    return c;
}

GridColumn GridColumn::lookup(const QString& field, const QString& header, const QString& lookupName,
                              const QString& keyField, const QString& textField)
{
    GridColumn c = text(field, header);
    c.kind = Kind::Lookup;
    c.lookupName = lookupName;
    c.lookupKey = keyField;
    c.lookupText = textField;
    return c;
}

GridColumn GridColumn::fixedTexts(const QString& field, const QString& header, QHash<qint64, QString> texts)
{
    GridColumn c = text(field, header);
    c.kind = Kind::FixedText;
    c.texts = std::move(texts);
    return c;
}

// The hints go into texts, so textOf returns the hint for a code; the model shows that text as the
// tooltip only, never as cell text.
GridColumn GridColumn::icon(const QString& field, const QString& header, QHash<qint64, QIcon> icons,
                            QHash<qint64, QString> hints)
{
    GridColumn c = text(field, header);
    c.kind = Kind::Icon;
    c.alignment = Qt::AlignCenter;
    c.icons = std::move(icons);
    c.texts = std::move(hints);
    return c;
}

// The header is empty, but the column is Hidden and never offered in the chooser, so it is not
// displayed.
GridColumn GridColumn::hiddenField(const QString& field)
{
    GridColumn c = text(field, QString());
    c.visibility = Visibility::Hidden;
    return c;
}

GridColumn& GridColumn::offered()
{
    visibility = Visibility::Offered;
    return *this;
}

GridColumn& GridColumn::hidden()
{
    visibility = Visibility::Hidden;
    return *this;
}

GridColumn& GridColumn::aligned(Qt::Alignment horizontal)
{
    // Any vertical part of the argument is dropped, so cells stay vertically centred: AlignRight |
    // AlignTop gives AlignRight | AlignVCenter.
    alignment = (horizontal & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    return *this;
}

GridColumn& GridColumn::coloured(ColourRule rule)
{
    colour = std::move(rule);
    return *this;
}

GridColumn& GridColumn::widthShare(int share)
{
    // Shares below 1 become 1, so 0 or -5 still leave the column a sliver of width.
    width = qMax(1, share);
    return *this;
}

// Only the address is kept, and textOf reads it on every call: flipping the bool changes the text
// of later cells without rebuilding the column, but the bool must outlive the column.
GridColumn& GridColumn::residentNumbers(const bool& wholeShown)
{
    residentNumber = true;
    residentNumbersShown = &wholeShown;
    return *this;
}

QString GridColumn::textOf(const QVariant& value, const QHash<qint64, QString>& lookup) const
{
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::Text:
        // The number is masked when no switch was given or the switch is off; only Text columns
        // honour residentNumber.
        if (residentNumber && !(residentNumbersShown && *residentNumbersShown))
            return maskResidentNumber(RowSet::toText(value));
        return RowSet::toText(value);
    case Kind::Number:
        return formatNumber(value);
    case Kind::Amount:
        return formatAmount(RowSet::toNumber(value));
    case Kind::Lookup:
        // A key missing from the lookup, or a lookup not set yet, gives an empty string from
        // QHash::value.
        return lookup.value(RowSet::toInteger(value));
    case Kind::FixedText:
    case Kind::Icon:
        // A code with no entry shows nothing; for Icon columns this is the hint text.
        return texts.value(RowSet::toInteger(value));
    }
    // Reached only when kind holds a value outside the enumerators.
    return QString();
}

QVariant cellStyleData(const std::optional<CellStyle>& style, int role)
{
    if (!style)
        return {};
    switch (role) {
    case Qt::BackgroundRole:
        // An invalid colour gives no value, so the view keeps its own colour for that role.
        return style->background.isValid() ? QVariant(QBrush(style->background)) : QVariant();
    case Qt::ForegroundRole:
        return style->foreground.isValid() ? QVariant(QBrush(style->foreground)) : QVariant();
    case Qt::FontRole: {
        if (!style->bold)
            return {};
        QFont bold; // only the weight is set, the view's font supplies the rest
        bold.setBold(true);
        return bold;
    }
    default:
        return {};
    }
}

QString formatNumber(const QVariant& value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        // Whole values below 1e15 in magnitude print without decimals: 3.0 gives "3" and -42.0
        // gives "-42". Fractions, larger values and non-finite values print with up to 15
        // significant digits, so 2.5 gives "2.5".
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        // Integers, strings and every other type go through RowSet::toText unchanged.
        return RowSet::toText(value);
    }
}
