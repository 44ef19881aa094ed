#include "platform/forms/TPageControl.h"

#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/core/QtText.h"
#include "platform/forms/HandlerGuard.h"
#include "platform/forms/TLabel.h"

namespace {
// The framework's page control size before one is set.
constexpr int kDefaultPageControlWidth = 289;
constexpr int kDefaultPageControlHeight = 193;
}  // namespace

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner, new QWidget) {}

TTabSheet::~TTabSheet() {
    BeginDestroy();
    if (m_pageControl)
        m_pageControl->RemoveSheet(this);
}

void TTabSheet::SetCaption(const std::string& caption) {
    m_caption = caption;
    if (m_pageControl)
        m_pageControl->m_tabs->setTabText(PageIndex(), ToQString(caption));
}

void TTabSheet::SetPageControl(TPageControl* pageControl) {
    SetParent(pageControl);
}

void TTabSheet::SetParent(TWinControl* parent) {
    if (m_pageControl && parent != m_pageControl)
        m_pageControl->RemoveSheet(this);
    TWinControl::SetParent(parent);
    if (auto* pageControl = dynamic_cast<TPageControl*>(parent))
        if (pageControl != m_pageControl)
            pageControl->AddSheet(this);
}

int TTabSheet::PageIndex() const {
    return m_pageControl ? m_pageControl->m_tabs->indexOf(Widget()) : -1;
}

TPageControl::TPageControl(TComponent* owner)
    : TWinControl(owner, new QTabWidget), m_tabs(static_cast<QTabWidget*>(Widget())) {
    SetClickOnMouseUp(false);
    WatchInput(m_tabs->tabBar());
    QObject::connect(m_tabs, &QTabWidget::currentChanged, EventContext(), [this] {
        if (m_codeDepth == 0)
            FireEvent(OnChange, this);
    });
    SetBounds(0, 0, kDefaultPageControlWidth, kDefaultPageControlHeight);
}

TPageControl::~TPageControl() {
    // The base class frees the sheets after this class's part of the object is gone: they
    // must not call back into it then, nor the tab widget's page changes they cause.
    QObject::disconnect(m_tabs, &QTabWidget::currentChanged, EventContext(), nullptr);
    for (int i = 0; i < m_tabs->count(); ++i)
        if (auto* sheet = dynamic_cast<TTabSheet*>(TControl::FromWidget(m_tabs->widget(i))))
            sheet->m_pageControl = nullptr;
}

void TPageControl::AddSheet(TTabSheet* sheet) {
    sheet->m_pageControl = this;
    ByCode([&] { m_tabs->addTab(sheet->Widget(), ToQString(sheet->m_caption)); });
    SizeSheets();
}

void TPageControl::RemoveSheet(TTabSheet* sheet) {
    ByCode([&] { m_tabs->removeTab(m_tabs->indexOf(sheet->Widget())); });
    sheet->m_pageControl = nullptr;
}

int TPageControl::PageCount() const {
    return m_tabs->count();
}

TTabSheet* TPageControl::Pages(int index) const {
    if (index < 0 || index >= m_tabs->count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return dynamic_cast<TTabSheet*>(TControl::FromWidget(m_tabs->widget(index)));
}

TTabSheet* TPageControl::ActivePage() const {
    const int index = m_tabs->currentIndex();
    return index < 0 ? nullptr : Pages(index);
}

void TPageControl::SetActivePage(TTabSheet* page) {
    SetActivePageIndex(page ? m_tabs->indexOf(page->Widget()) : -1);
}

int TPageControl::ActivePageIndex() const {
    return m_tabs->currentIndex();
}

void TPageControl::SetActivePageIndex(int index) {
    if (index < 0 || index >= m_tabs->count())
        return;
    ByCode([&] { m_tabs->setCurrentIndex(index); });
}

void TPageControl::SetTabWidth(int width) {
    m_tabWidth = std::max(0, width);
    // On the tab bar alone: a style sheet on the tab widget would cut its pages off from the
    // form's font (style-sheeted widgets take the application's font instead of their
    // parent's), so the controls on the pages would change font when the width is set.
    QTabBar* bar = m_tabs->tabBar();
    const QFont font = bar->font();
    bar->setStyleSheet(m_tabWidth > 0 ? QString("QTabBar::tab { width: %1px; }").arg(m_tabWidth)
                                      : QString());
    bar->setFont(font);
    SizeSheets();
}

void TPageControl::BoundsSizeChanged() {
    SizeSheets();
    TWinControl::BoundsSizeChanged();
}

void TPageControl::SizeSheets() {
    // Computed rather than read from the widgets: a hidden tab widget lays out its pages
    // only once shown, and pages are sized from their client area before that.
    const int frame = m_tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_tabs);
    const int tabHeight = m_tabs->tabBar()->sizeHint().height();
    const int width = std::max(0, Width() - 2 * frame);
    const int height = std::max(0, Height() - tabHeight - 2 * frame);
    for (int i = 0; i < m_tabs->count(); ++i)
        if (TTabSheet* sheet = Pages(i))
            sheet->SetBounds(0, 0, width, height);
}
