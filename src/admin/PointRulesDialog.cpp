/*
 * The "점수 기준" dialog edits the team ranking's medal points. The first row is the base (kind 0),
 * followed by one row per event kind, each with gold, silver and bronze spin boxes. Every kind row
 * has a "따로 정함" box: while it is unchecked, follow() keeps that row's spin boxes disabled and
 * equal to the base row's, and changes to the base row are pushed to every kind row. rules() reads
 * the rows back, storing points only for the checked kinds.
 */
#include "admin/PointRulesDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

PointRulesDialog::PointRulesDialog(const TeamPointRules& rules, const QList<int>& kinds,
                                   const QHash<int, QString>& kindNames, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"PointRulesDialog"_s);
    setWindowTitle(u"점수 기준"_s);
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(u"종합 순위는 도장이 딴 메달마다 그 종목의 점수를 더해 정합니다."_s, this);
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(u"종목"_s, this), 0, 0);
    grid->addWidget(new QLabel(u"금"_s, this), 0, 1);
    grid->addWidget(new QLabel(u"은"_s, this), 0, 2);
    grid->addWidget(new QLabel(u"동"_s, this), 0, 3);
    grid->addWidget(new QLabel(u"따로 정함"_s, this), 0, 4);
    // Kind 0 is listed first, so m_rows.constFirst() is always the base row. The competition's
    // kinds follow without repeats, then any kind that already has its own points but is not in
    // the competition, so those points survive a save.
    QList<int> listed{0};
    for (const int kind : kinds) {
        if (kind != 0 && !listed.contains(kind))
            listed << kind;
    }
    for (const int kind : rules.byEventKind.keys()) {
        if (!listed.contains(kind))
            listed << kind;
    }
    // Object names carry the kind, e.g. spinGold_3, so each box can be found by name.
    const auto spin = [this](const QString& name, int value) {
        auto* box = new QSpinBox(this);
        box->setObjectName(name);
        box->setRange(0, 999);
        box->setValue(value);
        return box;
    };
    for (const int kind : std::as_const(listed)) {
        // A kind without points of its own starts with the base points.
        const MedalPoints points = kind == 0 ? rules.points : rules.byEventKind.value(kind, rules.points);
        Row row{kind, nullptr, spin(u"spinGold_%1"_s.arg(kind), points.gold),
                spin(u"spinSilver_%1"_s.arg(kind), points.silver),
                spin(u"spinBronze_%1"_s.arg(kind), points.bronze)};
        // Grid row 0 holds the headings, so the n-th entry of m_rows goes on grid row n+1.
        const int at = int(m_rows.size()) + 1;
        const QString name =
            kind == 0 ? u"기본(따로 정하지 않은 종목)"_s : kindNames.value(kind, u"종목 %1"_s.arg(kind));
        grid->addWidget(new QLabel(name, this), at, 0);
        grid->addWidget(row.gold, at, 1);
        grid->addWidget(row.silver, at, 2);
        grid->addWidget(row.bronze, at, 3);
        if (kind != 0) {
            row.own = new QCheckBox(this);
            row.own->setObjectName(u"chkOwn_%1"_s.arg(kind));
            row.own->setChecked(rules.byEventKind.contains(kind));
            grid->addWidget(row.own, at, 4);
            connect(row.own, &QCheckBox::toggled, this, [this, row] { follow(row); });
            // m_rows already holds the base row by this point, so an unchecked kind takes the base
            // values at once.
            follow(row);
        }
        m_rows << row;
    }
    // Any change to a base spin box re-runs follow on every kind row, so the unchecked ones keep
    // mirroring it.
    for (QSpinBox* box : {m_rows.constFirst().gold, m_rows.constFirst().silver, m_rows.constFirst().bronze}) {
        connect(box, &QSpinBox::valueChanged, this, [this] {
            for (const Row& row : std::as_const(m_rows)) {
                if (row.own)
                    follow(row);
            }
        });
    }
    layout->addLayout(grid);
    m_medalsBreakTies = new QCheckBox(u"점수가 같으면 금, 은, 동메달 수가 많은 도장이 앞섭니다 "
                                      u"(끄면 같은 순위)"_s,
                                      this);
    m_medalsBreakTies->setObjectName(u"chkMedalsBreakTies"_s);
    m_medalsBreakTies->setChecked(rules.medalsBreakTies);
    layout->addWidget(m_medalsBreakTies);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(u"저장"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"취소"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Checking the box keeps the current values and makes them editable. Unchecking it overwrites the
// row's own values with the base values.
void PointRulesDialog::follow(const Row& row) const
{
    const bool own = row.own->isChecked();
    const Row& base = m_rows.isEmpty() ? row : m_rows.constFirst();
    for (auto [box, from] : {std::pair(row.gold, base.gold), std::pair(row.silver, base.silver),
                             std::pair(row.bronze, base.bronze)}) {
        box->setEnabled(own);
        // box != from leaves the base row unchanged when it is passed itself.
        if (!own && box != from)
            box->setValue(from->value());
    }
}

// An unchecked kind is left out of byEventKind, so it takes the base points.
TeamPointRules PointRulesDialog::rules() const
{
    TeamPointRules rules;
    rules.medalsBreakTies = m_medalsBreakTies->isChecked();
    for (const Row& row : m_rows) {
        const MedalPoints points{row.gold->value(), row.silver->value(), row.bronze->value()};
        if (row.kind == 0)
            rules.points = points;
        else if (row.own->isChecked())
            rules.byEventKind.insert(row.kind, points);
    }
    return rules;
}
