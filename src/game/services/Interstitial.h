#pragma once
#include "engine/core/Behaviour.h"

#include <functional>

// Paces interstitial ads on the closings of the inspect screen: at most one ad per four closings, and the
// rating prompt in place of an ad whenever the opened-container total is a multiple of 7.
class Interstitial : public engine::Behaviour {
  public:
    static inline Interstitial* _instance = nullptr;
    // Qualifying closings since the last interstitial; starts at 0 with every run.
    static inline int count = 0;
    static constexpr const char* kCountKey = "Count";
    static constexpr int kClosingsPerAd = 4;

    // The hook that asks the rating prompt to show (its ShowReview), set where the prompt is built.
    static inline std::function<void()> showReview;

    void TryShowInter();
    // Called once the ad network reports that it started: reloads by itself, hears the unit, loads the first.
    static void InitializeInterstitial();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void PanelChanged(bool isOpen);
    static int GetTotalOpenCases();
};
