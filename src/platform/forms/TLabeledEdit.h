#pragma once

#include <QLabel>
#include <QPointer>
#include <string>

#include "platform/forms/TEditBase.h"

class TLabeledEdit;

// The caption of a labelled edit.
class TBoundLabel {
  public:
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption);

  private:
    friend class TLabeledEdit;
    explicit TBoundLabel(TLabeledEdit* edit) : m_edit(edit) {}
    TLabeledEdit* m_edit;
    std::string m_caption;
};

// A one-line text box with its caption above it. The caption belongs to the edit: it moves,
// shows and hides with it and goes with it. A labelled edit is no TEdit (code that looks
// for edits by class tells the two apart); its events are TEditBase's.
class TLabeledEdit : public TEditBase {
  public:
    explicit TLabeledEdit(TComponent* owner);
    ~TLabeledEdit() override;

    TBoundLabel* EditLabel() { return &m_editLabel; }
    const TBoundLabel* EditLabel() const { return &m_editLabel; }
    // Pixels between the caption's bottom and the edit's top.
    int LabelSpacing() const { return m_labelSpacing; }

    void SetParent(TWinControl* parent) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    // The caption's widget, for tests and the gallery.
    QLabel* LabelWidget() const { return m_label; }

  protected:
    void ApplyBounds() override;

  private:
    friend class TBoundLabel;
    void PlaceLabel();

    TBoundLabel m_editLabel;
    QPointer<QLabel> m_label;  // a sibling of the edit's widget; its host may go first
    int m_labelSpacing;
};
