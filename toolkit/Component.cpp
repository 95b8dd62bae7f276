/*
 * Components that own other components: each keeps a list of what it owns and a pointer to its
 * owner. InsertComponent and RemoveComponent keep both sides in step. Destruction frees everything
 * owned, last first, before unlinking from the owner.
 */
#include "toolkit/Component.h"

#include <algorithm>

#include "toolkit/Strings.h"

TComponent::TComponent(TComponent* AOwner) {
  if (AOwner != nullptr) AOwner->InsertComponent(this);
}

TComponent::~TComponent() {
  FComponentState |= csDestroying;
  DestroyComponents();
  if (FOwner != nullptr) FOwner->RemoveComponent(this);
}

TComponent* TComponent::FindComponent(const std::string& AName) const {
  if (AName.empty()) return nullptr;
  for (TComponent* c : FComponents) {
    if (SameText(c->FName, AName)) return c;
  }
  return nullptr;
}

void TComponent::InsertComponent(TComponent* AComponent) {
  // A component has one owner at a time, so inserting takes it away from its previous owner first.
  if (AComponent->FOwner != nullptr) AComponent->FOwner->RemoveComponent(AComponent);
  FComponents.push_back(AComponent);
  AComponent->FOwner = this;
}

void TComponent::RemoveComponent(TComponent* AComponent) {
  auto it = std::find(FComponents.begin(), FComponents.end(), AComponent);
  if (it != FComponents.end()) FComponents.erase(it);
  AComponent->FOwner = nullptr;
}

void TComponent::SetComponentState(unsigned Flag, bool On) {
  if (On)
    FComponentState |= Flag;
  else
    FComponentState &= ~Flag;
}

void TComponent::DestroyComponents() {
  // Each destructor removes the component from this list, so take the last one each time.
  while (!FComponents.empty()) {
    TComponent* c = FComponents.back();
    FComponents.pop_back();
    // Cleared before delete, so the child's destructor skips RemoveComponent and does not touch
    // this list.
    c->FOwner = nullptr;
    c->BeforeDestruction();
    delete c;
  }
}
