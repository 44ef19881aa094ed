#pragma once

#include <string>

#include "platform/forms/TWinControl.h"

class QTabWidget;
class TPageControl;

// One page of a page control. Its client area is the page control's page area, also
// while the page is not the active one.
//
// Which changes fire which event: those of TControl and TWinControl; setters fire nothing.
class TTabSheet : public TWinControl {
  public:
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);
    TPageControl* PageControl() const { return m_pageControl; }
    // Appends the sheet to `pageControl`'s pages (its parent becomes the page control).
    void SetPageControl(TPageControl* pageControl);
    // Position among the pages; -1 without a page control.
    int PageIndex() const;

    void SetParent(TWinControl* parent) override;

  protected:
    // The page control's tab widget places its pages.
    void ApplyBounds() override {}

  private:
    friend class TPageControl;
    TPageControl* m_pageControl = nullptr;
    std::string m_caption;
};

// Pages with tabs; one page shows at a time.
//
// Which changes fire which event:
// - OnChange: the user choosing another tab, after the page changed.
// - Nothing from code: SetActivePage, SetActivePageIndex, adding or removing pages
//   (callers run their handler themselves).
// - OnContextPopup and the rest as TControl and TWinControl.
class TPageControl : public TWinControl {
  public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;

    int PageCount() const;
    // Throws std::out_of_range outside 0..PageCount-1.
    TTabSheet* Pages(int index) const;
    TTabSheet* ActivePage() const;
    void SetActivePage(TTabSheet* page);
    int ActivePageIndex() const;
    void SetActivePageIndex(int index);
    // Every tab this wide; 0 sizes each tab to its caption.
    void SetTabWidth(int width);

    TNotifyEvent OnChange;

    QTabWidget* Tabs() const { return m_tabs; }

  protected:
    void BoundsSizeChanged() override;

  private:
    friend class TTabSheet;
    void AddSheet(TTabSheet* sheet);
    void RemoveSheet(TTabSheet* sheet);
    void SizeSheets();
    template <class F>
    void ByCode(F&& change) {
        ++m_codeDepth;
        change();
        --m_codeDepth;
    }

    QTabWidget* m_tabs;
    int m_tabWidth = 0;
    int m_codeDepth = 0;
};
