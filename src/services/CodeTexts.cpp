/*
 * Builds the fixed code-to-text tables that the header declares. Each function returns a new QHash
 * keyed by the numeric code, built from its literal list on every call, so a caller may keep or
 * change its copy without touching the others.
 */
#include "services/CodeTexts.h"

using namespace Qt::StringLiterals;

namespace CodeTexts {

QHash<qint64, QString> jongmok()
{
    return {{1, u"겨루기"_s},   {2, u"품새"_s},     {3, u"손날격파"_s},       {4, u"태권체조"_s},
            {5, u"종합시범"_s}, {6, u"격파계주"_s}, {7, u"높이뛰어앞차기"_s}, {8, u"멀리뛰어옆차기"_s}};
}

QHash<qint64, QString> singleGroup()
{
    return {{1, u"개인"_s}, {2, u"복식"_s}, {3, u"단체"_s}};
}

QHash<qint64, QString> pumdan()
{
    // Code 0 maps to the "--" placeholder here and in joKind. In sexKind and schoolKind, code 0
    // has its own text.
    return {{0, u"--"_s}, {1, u"유급"_s}, {2, u"품단"_s}};
}

QHash<qint64, QString> joKind()
{
    return {{0, u"--"_s}, {1, u"A조"_s}, {2, u"B조"_s}};
}

QHash<qint64, QString> sexKind()
{
    return {{1, u"남자"_s}, {2, u"여자"_s}, {0, u"혼성"_s}};
}

QHash<qint64, QString> schoolKind()
{
    return {{1, u"유치부"_s}, {2, u"초등부"_s}, {3, u"중등부"_s}, {4, u"고등부"_s},
            {5, u"대학부"_s}, {6, u"일반부"_s}, {0, u"전체"_s}};
}

} // namespace CodeTexts
