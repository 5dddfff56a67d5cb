#pragma once
// The hub's part of the secret shop's chest shops and of the black market's dialog: the wallet
// test and questions, the chest loot's items, the save and the reward popup.

namespace Framework {

struct ChestShopServices;
class BlackMarketModalDialog;
class GameSceneManager;

ChestShopServices MakeChestShopServices(GameSceneManager& hub);
// The black market's dialog given the hub's market, wallet, questions and reward popup.
void SetupBlackMarketDialog(GameSceneManager& hub, BlackMarketModalDialog& dialog);

}  // namespace Framework
