/*
 * Paints the two slider pictures in memory. picture() fills a fixed-size pixmap with a diagonal
 * gradient, lays a translucent and then a white disc behind a taegeuk emblem on the left, and
 * writes three lines of text on the right. drawTaegeuk() and drawBanner() draw with the painter
 * picture() opened, so they use its antialiasing and leave their pen, brush and font changes on
 * it.
 */
#include "entries/SliderPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace {

// Every picture is 1200 by 420 pixels; the positions of the emblem and the text below are absolute
// within that size.
constexpr int kWidth = 1200;
constexpr int kHeight = 420;

// The taegeuk: a red upper and a blue lower half swirling into each other.
void drawTaegeuk(QPainter& p, const QPointF& centre, qreal radius)
{
    const QRectF outer(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // The whole disc is filled blue first; the red path then covers the upper half and the swirl.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(0x0047A0));
    p.drawEllipse(outer);
    QPainterPath red;
    // The path runs from the right edge over the top to the left edge, then along a half circle of
    // half the radius that dips below the centre line on the left, then a reversed one that rises
    // above it on the right. With radius 130 the two small circles are 130 wide, centred 65 to
    // either side of the centre.
    red.moveTo(centre.x() + radius, centre.y());
    red.arcTo(outer, 0, 180);
    red.arcTo(QRectF(centre.x() - radius, centre.y() - radius / 2, radius, radius), 180, 180);
    red.arcTo(QRectF(centre.x(), centre.y() - radius / 2, radius, radius), 180, -180);
    p.setBrush(QColor::fromRgb(0xCD2E3A));
    p.drawPath(red);
}

void drawBanner(QPainter& p, const QString& title, const QString& line1, const QString& line2)
{
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(84);
    p.setFont(font);
    p.setPen(Qt::white);
    // The title is 84 px bold, then come lines of 36 and 28 px, the last white at alpha 200 of
    // 255. The text starts at x 440 and 444, right of the outer ring, which ends at 220 + 180 =
    // 400.
    p.drawText(QRectF(440, 70, 740, 120), Qt::AlignLeft | Qt::AlignVCenter, title);
    font.setPixelSize(36);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRectF(444, 200, 740, 60), Qt::AlignLeft | Qt::AlignVCenter, line1);
    p.setPen(QColor(255, 255, 255, 200));
    font.setPixelSize(28);
    p.setFont(font);
    p.drawText(QRectF(444, 270, 740, 60), Qt::AlignLeft | Qt::AlignVCenter, line2);
}

QPixmap picture(const QColor& from, const QColor& to, const QString& title, const QString& line1,
                const QString& line2)
{
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, kWidth, kHeight);
    background.setColorAt(0, from);
    background.setColorAt(1, to);
    p.fillRect(pixmap.rect(), background);
    // A ring of light behind the emblem.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Radii 180 and 142 around (220, 210), then the emblem of radius 130, which leaves a white rim
    // 12 pixels wide around it.
    p.drawEllipse(QPointF(220, kHeight / 2.0), 180, 180);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(220, kHeight / 2.0), 142, 142);
    drawTaegeuk(p, QPointF(220, kHeight / 2.0), 130);
    drawBanner(p, title, line1, line2);
    return pixmap;
}

} // namespace

QList<QPixmap> sliderPictures()
{
    // The slider shows the pictures in the order of this list.
    return {picture(QColor::fromRgb(0x0B1F5C), QColor::fromRgb(0x2E6FD8), u"태권도 대회"_s,
                    u"예의 · 염치 · 인내 · 극기 · 백절불굴"_s,
                    u"도장의 선수 참가신청을 온라인으로 접수합니다"_s),
            picture(QColor::fromRgb(0x7A0E12), QColor::fromRgb(0xE0572A), u"선수등록"_s,
                    u"정정당당하게 겨루고 함께 성장합니다"_s, u"참가비 입금 후 납부 상태를 확인하세요"_s)};
}
