// The picture slider of the entry window's first page: stretched pictures, a short
// fade, and the owner's rotation "next, or back to the first after the last".
#include "ui/ImageSlider.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QPixmap filled(const QColor& colour)
{
    QPixmap p(4, 3); // far smaller than the slider: it must be stretched
    p.fill(colour);
    return p;
}

// What the entry window's timer does on every tick.
void rotate(ImageSlider& slider)
{
    if (slider.currentIndex() < slider.imageCount() - 1)
        slider.setCurrentIndex(slider.currentIndex() + 1);
    else
        slider.setCurrentIndex(0);
}

} // namespace

class TestImageSlider : public QObject
{
    Q_OBJECT

private slots:
    void rotatesWithFade()
    {
        ImageSlider slider;
        slider.resize(200, 120);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        QCOMPARE(slider.currentIndex(), -1);
        slider.setCurrentIndex(0); // nothing to show yet
        QCOMPARE(slider.currentIndex(), -1);

        const QColor red(255, 0, 0), blue(0, 0, 255);
        QSignalSpy changed(&slider, &ImageSlider::currentIndexChanged);
        slider.setImages({filled(red), filled(blue)});
        QCOMPARE(slider.imageCount(), 2);
        QCOMPARE(slider.currentIndex(), 0);
        QVERIFY(!slider.isFading());
        const QImage first = slider.grab().toImage();
        QCOMPARE(first.pixelColor(1, 1), red);
        QCOMPARE(first.pixelColor(198, 118), red);

        QList<int> shown;
        for (int tick = 0; tick < 4; ++tick) {
            rotate(slider);
            shown << slider.currentIndex();
            QVERIFY(slider.isFading());
            QTRY_VERIFY_WITH_TIMEOUT(!slider.isFading(), 2000);
            const QImage image = slider.grab().toImage();
            QCOMPARE(image.pixelColor(100, 60), shown.last() == 0 ? red : blue);
        }
        QCOMPARE(shown, QList<int>({1, 0, 1, 0}));
        QCOMPARE(changed.count(), 1 + 4);
        QCOMPARE(changed.last().at(0).toInt(), 0);

        // Halfway through a fade both pictures show through.
        slider.setFadeDuration(5000);
        slider.setCurrentIndex(1);
        QVERIFY(slider.isFading());
        QTest::qWait(300);
        const QColor mixed = slider.grab().toImage().pixelColor(100, 60);
        QVERIFY2(mixed.red() > 0 && mixed.blue() > 0, qPrintable(mixed.name()));

        slider.setImages({});
        QCOMPARE(slider.currentIndex(), -1);
        QVERIFY(!slider.isFading());
        QCOMPARE(changed.last().at(0).toInt(), -1);
    }
};

QTEST_MAIN(TestImageSlider)
#include "tst_imageslider.moc"
