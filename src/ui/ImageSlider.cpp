/*
 * A picture view that cross-fades between pixmaps. One QVariantAnimation, running from 0 to 1,
 * repaints on every step. m_previous names the outgoing picture while it runs and is reset to -1
 * when it finishes. paintEvent draws the outgoing picture and then the current one at the
 * animation's opacity.
 */
#include "ui/ImageSlider.h"

#include <QPainter>
#include <QVariantAnimation>

ImageSlider::ImageSlider(QWidget* parent) : QWidget(parent), m_fade(new QVariantAnimation(this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(300);
    // Every animation step repaints, so the opacity read in paintEvent changes over the fade.
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_previous = -1;
        update();
    });
}

void ImageSlider::setImages(const QList<QPixmap>& images)
{
    // A running fade is stopped; stop() does not emit finished, so m_previous is cleared here by
    // hand.
    m_fade->stop();
    m_images = images;
    m_previous = -1;
    const int current = m_images.isEmpty() ? -1 : 0;
    // The signal fires only when the index really changes: replacing one non-empty list with
    // another keeps index 0 and sends nothing.
    const bool changed = current != m_current;
    m_current = current;
    update();
    if (changed)
        emit currentIndexChanged(m_current);
}

void ImageSlider::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_images.size() || index == m_current)
        return;
    m_fade->stop();
    // A fade in progress is cut short: the picture that was fading in becomes the one fading out.
    m_previous = m_current;
    m_current = index;
    m_fade->start();
    update();
    emit currentIndexChanged(m_current);
}

void ImageSlider::setFadeDuration(int milliseconds)
{
    // Negative durations become 0.
    m_fade->setDuration(qMax(0, milliseconds));
}

int ImageSlider::fadeDuration() const
{
    return m_fade->duration();
}

bool ImageSlider::isFading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void ImageSlider::paintEvent(QPaintEvent*)
{
    if (m_current < 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures are stretched to the area, not kept in proportion.
    if (m_previous >= 0 && isFading()) {
        painter.drawPixmap(rect(), m_images.at(m_previous));
        painter.setOpacity(m_fade->currentValue().toDouble());
    }
    painter.drawPixmap(rect(), m_images.at(m_current));
}
