#pragma once
// The hub's part of the secret shop's chest shops and of the black market's dialog: the wallet
// test and questions, the chest loot's items, the save and the reward popup.

namespace Framework {

struct ChestShopServices;
struct BlackMarketServices;
class BlackMarketModalDialog;
class GameSceneManager;

ChestShopServices MakeChestShopServices(GameSceneManager& hub);
// The hub's market, wallet, questions and reward popup, as the black market's dialog takes them.
BlackMarketServices MakeBlackMarketServices(GameSceneManager& hub);
// The black market's dialog given them.
void SetupBlackMarketDialog(GameSceneManager& hub, BlackMarketModalDialog& dialog);

}  // namespace Framework
