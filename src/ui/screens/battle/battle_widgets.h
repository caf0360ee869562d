#pragma once
#include <QColor>
#include <QString>
#include <QWidget>

#include <deque>
#include <memory>

class QTextDocument;

namespace sy::ui {

// A stat bar of the fight: grey track, coloured fill and a centred text over both. Setting
// the same values again repaints nothing.
class BattleBar : public QWidget {
    Q_OBJECT
public:
    BattleBar(QWidget* parent, const QColor& fill, const QColor& text_color);
    void set_values(double fill_share, const QString& text);
    double fill_share() const { return _share; }
    const QString& text() const { return _text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor _fill, _text_color;
    double _share = 0.0;
    QString _text;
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
    int _width_px;
};

// The fight's log as one widget: each line's rich text is laid out once, new lines fade in,
// and only the lines in view are painted, so a busy fight adds a line without laying out
// the hundred before it. It grows downwards; put it in a scroll area.
class BattleLogView : public QWidget {
    Q_OBJECT
public:
    static constexpr double FADE_SECONDS = 0.3;
    static constexpr int MIN_LINE_HEIGHT = 20;

    BattleLogView(QWidget* parent, int width, std::size_t max_lines);
    ~BattleLogView() override;
    // A line of the game's markup, centred; the oldest goes beyond max_lines.
    void append(const QString& bbcode);
    // Advances the fade-ins by dt seconds of real time.
    void step(double dt);
    bool fading() const;
    // The lines as a player reads them, oldest first.
    QStringList plain_lines() const;
    std::size_t size() const { return _lines.size(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line;
    void relayout();
    std::size_t _max_lines;
    std::deque<std::unique_ptr<Line>> _lines;
};

} // namespace sy::ui
