#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

namespace sy::ui {

// A stat bar of the fight: grey track, coloured fill and a centred text over both. Setting
// the same values again repaints nothing.
class BattleBar : public QWidget {
    Q_OBJECT
public:
    BattleBar(QWidget* parent, const QColor& fill, const QColor& text_color);
    void set_values(double fill_share, const QString& text);
    double fill_share() const { return share_; }
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_, text_color_;
    double share_ = 0.0;
    QString text_;
};

// The stun mark: a white stroke from 10 % to 90 % of its box, over a control. Never takes
// a tap.
class StunStroke : public QWidget {
    Q_OBJECT
public:
    explicit StunStroke(QWidget* parent, int width_px = 3);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int width_px_;
};

} // namespace sy::ui
