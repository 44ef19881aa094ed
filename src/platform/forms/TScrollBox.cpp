#include "platform/forms/TScrollBox.h"

#include <QChildEvent>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace {
// The framework's scroll box size before one is set.
constexpr int kDefaultScrollBoxWidth = 185;
constexpr int kDefaultScrollBoxHeight = 41;
}  // namespace

class ScrollAreaWidget : public QScrollArea {
  public:
    explicit ScrollAreaWidget(TScrollBox* box) : m_box(box) {}
    TScrollBox* m_box;

  protected:
    // Qt sizes the area of a hidden widget only when it shows.
    void showEvent(QShowEvent* event) override {
        QScrollArea::showEvent(event);
        if (m_box)
            m_box->Relayout();
    }
};

// The scrolled area: the children's widgets live here, and any change of their place,
// size or visibility fits the area to them again.
class ScrollContentWidget : public QWidget {
  public:
    explicit ScrollContentWidget(TScrollBox* box) : m_box(box) {}
    TScrollBox* m_box;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) {
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                child->installEventFilter(this);
        } else if (event->type() == QEvent::ChildRemoved && m_box) {
            m_box->Relayout();
        }
        return QWidget::event(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
                if (m_box && watched->parent() == this)
                    m_box->Relayout();
                break;
            default:
                break;
        }
        return false;
    }
};

TScrollBox::TScrollBox(TComponent* owner)
    : TWinControl(owner, new ScrollAreaWidget(this)),
      m_area(static_cast<ScrollAreaWidget*>(Widget())),
      m_content(new ScrollContentWidget(this)) {
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(false);
    m_area->setWidget(m_content);
    SetBounds(0, 0, kDefaultScrollBoxWidth, kDefaultScrollBoxHeight);
    Relayout();
}

TScrollBox::~TScrollBox() {
    BeginDestroy();
    // The children go after this part of the box: their widgets must not call back.
    m_area->m_box = nullptr;
    m_content->m_box = nullptr;
}

QWidget* TScrollBox::ClientWidget() const {
    return m_content;
}

int TScrollBox::BarExtent() const {
    return m_area->verticalScrollBar()->sizeHint().width();
}

TScrollBox::Extent TScrollBox::ChildrenExtent() const {
    Extent extent;
    for (int i = 0; i < ControlCount(); ++i) {
        const TControl* c = Controls(i);
        if (!c->Visible())
            continue;
        // An aligned child follows the client area across it, never the reverse.
        const TAlign align = c->Align();
        if (align != alTop && align != alBottom && align != alClient)
            extent.right = std::max(extent.right, c->Left() + c->Width());
        if (align != alLeft && align != alRight && align != alClient)
            extent.bottom = std::max(extent.bottom, c->Top() + c->Height());
    }
    return extent;
}

TScrollBox::Bars TScrollBox::NeededBars() const {
    const auto [right, bottom] = ChildrenExtent();
    const int bar = BarExtent();
    Bars bars;
    bars.vertical = bottom > Height();
    bars.horizontal = right > Width() - (bars.vertical ? bar : 0);
    // The horizontal bar takes height the children may have needed.
    if (bars.horizontal && !bars.vertical)
        bars.vertical = bottom > Height() - bar;
    return bars;
}

int TScrollBox::ClientWidth() const {
    return std::max(Width() - (NeededBars().vertical ? BarExtent() : 0), 0);
}

int TScrollBox::ClientHeight() const {
    return std::max(Height() - (NeededBars().horizontal ? BarExtent() : 0), 0);
}

int TScrollBox::RangeWidth() const {
    return std::max(ClientWidth(), ChildrenExtent().right);
}

int TScrollBox::RangeHeight() const {
    return std::max(ClientHeight(), ChildrenExtent().bottom);
}

bool TScrollBox::VertScrollBarVisible() const {
    return NeededBars().vertical;
}

bool TScrollBox::HorzScrollBarVisible() const {
    return NeededBars().horizontal;
}

int TScrollBox::VertPosition() const {
    return m_area->verticalScrollBar()->value();
}

void TScrollBox::SetVertPosition(int position) {
    m_area->verticalScrollBar()->setValue(position);
}

void TScrollBox::Relayout() {
    if (m_relayingOut || Destroying())
        return;
    m_relayingOut = true;
    // A realignment may move the aligned children past the edges again; twice settles it,
    // since aligned children only follow the client area.
    constexpr int kPasses = 2;
    for (int pass = 0; pass < kPasses; ++pass) {
        const Bars bars = NeededBars();
        m_area->setVerticalScrollBarPolicy(bars.vertical ? Qt::ScrollBarAlwaysOn
                                                         : Qt::ScrollBarAlwaysOff);
        m_area->setHorizontalScrollBarPolicy(bars.horizontal ? Qt::ScrollBarAlwaysOn
                                                             : Qt::ScrollBarAlwaysOff);
        m_content->resize(RangeWidth(), RangeHeight());
        if (ClientWidth() == m_clientWidth && ClientHeight() == m_clientHeight)
            break;
        m_clientWidth = ClientWidth();
        m_clientHeight = ClientHeight();
        Realign();
    }
    m_relayingOut = false;
}

void TScrollBox::BoundsSizeChanged() {
    Relayout();
    TWinControl::BoundsSizeChanged();
}
