#pragma once

#include "web/PublicPages.h"

#include <QByteArray>

// The same data as the pages, as JSON under /api/ (README, "공개 사이트 JSON").
namespace PublicJson {

QByteArray index(const QList<QPair<QString, QString>>& associations);
QByteArray association(const QString& folder, const QString& name, const CompetitionList& list);
QByteArray competition(const SiteContext& site);
QByteArray division(const SiteContext& site, const PublicDivision& division);
QByteArray court(const SiteContext& site, const PublicCourt& court);
QByteArray center(const SiteContext& site, int centerId);
QByteArray medals(const SiteContext& site);
// {"error": status, "message": "..."}
QByteArray error(int status, const QString& message);

} // namespace PublicJson
