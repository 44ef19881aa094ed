#pragma once

#include "platform/forms/TButton.h"

// A push button that may carry a picture beside its caption; otherwise a TButton, with
// the same events.
class TBitBtn : public TButton {
  public:
    explicit TBitBtn(TComponent* owner) : TButton(owner) {}
};
