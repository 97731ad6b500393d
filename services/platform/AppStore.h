// The app store as the purchase service needs it: it reports when it is
// ready, gives the localised price text of a product it sells, takes the
// purchase of a product and reports its success or failure. Every purchase
// and what came of it is recorded.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

class AppStore {
 public:
  struct Listener {
    std::function<void()> onReady;
    std::function<void(const std::string& productId)> onPurchaseSucceeded;
    std::function<void(const std::string& productId, const std::string& reason)> onPurchaseFailed;
  };
  virtual ~AppStore() = default;
  // Starts the store; the listener hears readiness and every purchase outcome.
  virtual void Initialize(Listener listener) = 0;
  virtual bool IsReady() const = 0;
  virtual bool Sells(const std::string& productId) const = 0;
  // Empty for a product the store does not sell.
  virtual std::string LocalizedPrice(const std::string& productId) const = 0;
  virtual void Purchase(const std::string& productId) = 0;
  // Adds a line to the purchase record.
  virtual void Record(const std::string& kind, const nlohmann::ordered_json& fields) = 0;
};
