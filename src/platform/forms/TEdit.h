#pragma once

#include "platform/forms/TEditBase.h"

// A one-line text box; its events are TEditBase's.
class TEdit : public TEditBase {
  public:
    explicit TEdit(TComponent* owner) : TEditBase(owner) {}
};
