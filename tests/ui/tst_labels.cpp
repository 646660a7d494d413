#include "ui/Labels.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

// A fixed label keeps its designed rectangle while its text fits, and else takes room beside it, never beyond the
// bounds it is given.
class TestLabels : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_parent = new QWidget;
        m_parent->resize(400, 100);
    }

    void cleanup()
    {
        delete m_parent;
        m_parent = nullptr;
    }

    // One line: (a text as wide as how many "x", the room it gets) -> where it goes.
    void placeFixedOneLine_data()
    {
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("minLeft");
        QTest::addColumn<int>("maxRight");
        QTest::addColumn<QString>("expected"); // "design", "grown right", "moved left", "smaller"
        QTest::newRow("fits the design") << 3 << 50 << 399 << "design";
        QTest::newRow("wider, room to the right") << 30 << 50 << 399 << "grown right";
        QTest::newRow("wider, room only to the left") << 30 << 0 << 260 << "moved left";
        QTest::newRow("fits nowhere") << 200 << 50 << 260 << "smaller";
    }

    void placeFixedOneLine()
    {
        QFETCH(int, letters);
        QFETCH(int, minLeft);
        QFETCH(int, maxRight);
        QFETCH(QString, expected);
        const QRect design(100, 20, 60, 15);
        QLabel *label = Labels::add(m_parent, QStringLiteral("line"), QString(letters, QLatin1Char('x')), QRect(),
                                    Labels::Fit::Fixed);
        Labels::placeFixed(label, design, minLeft, maxRight);
        const QRect placed = label->geometry();
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());

        QCOMPARE(placed.top(), design.top());
        QVERIFY(placed.left() >= minLeft);
        if (expected == QLatin1String("design")) {
            QCOMPARE(placed, design);
            QCOMPARE(label->font(), m_parent->font());
        } else if (expected == QLatin1String("grown right")) {
            QCOMPARE(placed.left(), design.left());
            QVERIFY(placed.width() >= needed);
            QVERIFY(placed.left() + placed.width() <= maxRight);
        } else if (expected == QLatin1String("moved left")) {
            QVERIFY(placed.left() < design.left());
            QCOMPARE(placed.left() + placed.width(), maxRight); // it ends at maxRight
            QVERIFY(placed.width() >= needed);
            QCOMPARE(label->font(), m_parent->font());
        } else {
            QVERIFY(label->font().pointSizeF() < m_parent->font().pointSizeF());
            QCOMPARE(placed.left(), minLeft);
        }
    }

    // A wrapped text widens until its lines fit the designed height.
    void placeFixedWrapped()
    {
        const QRect design(100, 20, 40, 30);
        QLabel *label = Labels::add(m_parent, QStringLiteral("wrapped"),
                                    QStringLiteral("Press the button to record all of the scores."), QRect(),
                                    Labels::Fit::WordWrap);
        Labels::placeFixed(label, design, 50, 399);
        const QRect placed = label->geometry();
        QVERIFY(placed.width() > design.width());
        QCOMPARE(placed.height(), design.height());
        const int lines = QFontMetrics(label->font())
                              .boundingRect(QRect(0, 0, placed.width(), 1000), Qt::TextWordWrap, label->text())
                              .height();
        QVERIFY(lines <= design.height());
        // Set back to a short text, it returns to its design.
        label->setText(QStringLiteral("Press"));
        Labels::placeFixed(label, design, 50, 399);
        QCOMPARE(label->geometry(), design);
    }

private:
    QWidget *m_parent = nullptr;
};

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
