#pragma once

#include "web/Html.h"
#include "web/PublicData.h"

#include <QList>
#include <QPair>
#include <QString>

// The public site's pages, rendered on the server in Korean, and what the pages and
// the JSON share: a court's matches in order with the one on now, a center's
// matches, the names of rounds and places.

// What every competition page stands on.
struct SiteContext
{
    QString folder;
    QString associationName;
    const CompetitionSnapshot& snapshot;

    QString competitionPath() const; // "/seoul/c/1/"
};

// One match on a court's or a center's list.
struct MatchLine
{
    const PublicDivision* division = nullptr;
    const PublicMatch* match = nullptr;
    const MatchOutcome* outcome = nullptr; // elimination; null for a cut-off round
    bool done = false;                     // decided (result, walkover, nobody on) or the round complete
    bool now = false;                      // the court's first match still to be played
};

namespace PublicView {

const MatchOutcome* outcomeOf(const PublicDivision& division, int round, int index);
// "결승", "8강", "동메달 결정전"; cut-off rounds "1라운드" ... "결선".
QString roundLabel(const PublicDivision& division, const PublicMatch& match);
// The matches played on the court (no byes), in their order, the one on now marked.
QList<MatchLine> courtMatches(const CompetitionSnapshot& snapshot, qint64 courtId);
// The matches (and cut-off rounds) in which the center's athletes take part, in
// order of match number.
QList<MatchLine> centerMatches(const CompetitionSnapshot& snapshot, int centerId);
// "금", "은", "동", "4위".
QString medalText(const Placing& placing);
// The estimated start as shown: "09:30", or "03-14 09:30" when the competition has several days.
QString startText(const CompetitionSnapshot& snapshot, const QString& estStart);

} // namespace PublicView

namespace PublicPages {

// folder, name of every association.
Html::Page index(const QList<QPair<QString, QString>>& associations);
Html::Page association(const QString& folder, const QString& name, const CompetitionList& list);
Html::Page competition(const SiteContext& site);
Html::Page division(const SiteContext& site, const PublicDivision& division);
Html::Page court(const SiteContext& site, const PublicCourt& court);
Html::Page center(const SiteContext& site, int centerId);
Html::Page medals(const SiteContext& site);

} // namespace PublicPages
