#pragma once

#include <QList>
#include <QPixmap>
#include <QWidget>

class QVariantAnimation;

// Shows one picture at a time, stretched to the whole area, and fades over to the
// next when the current index changes. It has no arrows and no timer of its own:
// its owner decides when to move on.
class ImageSlider : public QWidget
{
    Q_OBJECT

public:
    explicit ImageSlider(QWidget* parent = nullptr);

    // Shows the first picture (none when the list is empty), without a fade.
    void setImages(const QList<QPixmap>& images);
    const QList<QPixmap>& images() const { return m_images; }
    int imageCount() const { return int(m_images.size()); }

    // -1 while there are no pictures.
    int currentIndex() const { return m_current; }
    // Fades to the picture at index; out-of-range or unchanged indexes do nothing.
    void setCurrentIndex(int index);

    void setFadeDuration(int milliseconds);
    int fadeDuration() const;
    bool isFading() const;

signals:
    void currentIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<QPixmap> m_images;
    int m_current = -1;
    int m_previous = -1; // the picture fading out, -1 when none
    QVariantAnimation* m_fade;
};
