#pragma once

// The common base of objects that travel through string lists and event handlers
// (the `Sender` of a handler, the object attached to a list item). It has a virtual
// destructor so that a list that owns its objects can free them whatever their type.
class TObject {
  public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;
};
