// TObject: the root of every object type of the programs (rings, ring sets, collections,
// window objects). Its one virtual operation is the destructor (Done), so destroying an
// object through a base reference runs the whole chain of destructors.
//
//   std::unique_ptr<TObject> thing = std::make_unique<TRingSet>(...);
//   thing.reset();  // ~TRingSet, then ~TObject
#pragma once

class TObject {
 public:
  TObject() = default;
  virtual ~TObject() = default;

  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
};
