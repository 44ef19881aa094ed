#pragma once

#include "platform/forms/TWinControl.h"

class TEditBase;

enum TUDBtnType { btNext, btPrev };
using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;

// A pair of arrow buttons that steps a number, usually the integer text of an associated
// edit, which it sits beside. Position is held to Min..Max; with an edit, Position is what
// the edit's text reads as (a text that is no integer counts as Min).
//
// Which changes fire which event:
// - OnClick(Button): the user pressing an arrow, after Position (and the edit's text)
//   stepped; the edit's own OnChange fires as for any change of its text.
// - Nothing from code: SetPosition writes the edit's text (whose OnChange then fires).
class TUpDown : public TWinControl {
  public:
    explicit TUpDown(TComponent* owner);
    ~TUpDown() override;

    // Not owned; cleared when the edit goes. Moves the arrows beside the edit.
    void SetAssociate(TEditBase* edit);
    int Min() const { return m_min; }
    void SetMin(int min) { m_min = min; }
    int Max() const { return m_max; }
    void SetMax(int max) { m_max = max; }
    int Increment() const { return m_increment; }
    void SetIncrement(int increment) { m_increment = increment; }
    int Position() const;
    void SetPosition(int position);

    // As the user pressing an arrow.
    void Step(TUDBtnType button);

    TUDClickEvent OnClick;

  protected:
    void Notification(TComponent* component) override;

  private:
    int Clamp(int value) const;

    TEditBase* m_associate = nullptr;
    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    int m_position = 0;
};
