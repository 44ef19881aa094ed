#pragma once

#include <memory>

#include "FormsTestSupport.h"

// A form on screen for the controls of one test, with a log for their events.
struct ShownForm {
    std::unique_ptr<TForm> form{MakeForm<TForm>(nullptr)};
    EventLog log;
    ShownForm() {
        form->SetBounds(0, 0, 400, 300);
        form->Show();
    }
};
