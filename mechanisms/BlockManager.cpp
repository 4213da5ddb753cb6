/*
 * Runs a water puzzle of two movable blocks, a handle, a pool and a key tank. The timed parts are
 * chains of Invoke calls: BlockUpDown starts BlockUpDown2, which repeats itself and may pass on to
 * FullWater and FullWater2, with the controls off until the chain ends. FillCondition joins the
 * blocks, the handle, waterstep and the waterfall, and both the timed and the instant fill depend
 * on it. Results are saved as they are reached, and Load rebuilds the same positions in one jump.
 */
#include "mechanisms/BlockManager.h"

#include <string>

#include "core/SavedKeys.h"
#include "inventory/ItemManager.h"
#include "inventory/MagicManager.h"
#include "mechanisms/FallManager.h"
#include "platform/EngineComponents.h"
#include "platform/Scene.h"

namespace ts {

const StepDef BlockManager::kSteps[] = {
    Step("BlockUpDown", &BlockManager::BlockUpDown, 0, kBlocks - 1),
    Step("BlockUpDown2", &BlockManager::BlockUpDown2),
    Step("FullWater", &BlockManager::FullWater),
    Step("FullWater2", &BlockManager::FullWater2),
    Step("FreezeWater", &BlockManager::FreezeWater),
    Step("Handle", &BlockManager::Handle),
    Step("GetKey", &BlockManager::GetKey),
};
std::span<const StepDef> BlockManager::Steps() const { return kSteps; }

void BlockManager::Fields(FieldVisitor& v) {
  v.Field("water", water, kRequired);
  v.Field("keywater", keywater, kRequired);
  v.Field("key", key, kRequired);
  v.Field("ice", ice, kRequired);
  v.Field("handle", handle, kRequired);
  v.Field("flowwater1", flowwater1, kRequired);
  v.Field("flowwater2", flowwater2, kRequired);
  v.Field("blocks", m_blocks, kState);
  v.Field("blocktext", blocktext, kRequired);
  v.Field("blockgravitytext", blockgravitytext, kRequired);
  v.Field("gamemanager", gamemanager, kRequired);
  v.Field("block", m_block, kState);
  v.Field("blockup", blockup);
  v.Field("movelength", m_movelength, kState);
  v.Field("movestep", m_movestep, kState);
  v.Field("waterstep", waterstep);
  v.Field("handleright", handleright);
}

bool BlockManager::Falling() const {
  // Without a waterfall in the scene the water always comes.
  const FallManager* fall = gamemanager->fallmanager.get();
  return !fall || fall->fallwater->activeSelf();
}

bool BlockManager::GravityHeld() const {
  return gamemanager->magicmanager->gravitymagichold->activeSelf();
}

bool BlockManager::FillCondition() const {
  return blockup[0] == 1 && blockup[1] == 0 && handleright == 1 && waterstep == 0 && Falling();
}

void BlockManager::Start() {
  // Block 1 starts down and block 2 up, so both have to be moved before the pool can fill.
  blockup = {0, 1};
  for (int i = 0; i < kBlocks; ++i) m_blocks[i] = scene().Find("Block" + std::to_string(i + 1));
  Store& store = *services().store;
  // Written only where the store has no value, so an earlier save survives. Load takes a 0 here as
  // block 2 lowered, hence the stored 1.
  if (!saved::Has(store, saved::kBlockUp, 1)) saved::Set(store, saved::kBlockUp, 1, 1);
  handleright = 1;
  if (!saved::Has(store, saved::kHandle)) saved::Set(store, saved::kHandle, 1);
}

void BlockManager::Update() {
  if (flowwater1->activeSelf() && blockup[0] == 1 && !flowwater2->activeSelf())
    flowwater2->SetActive(true);
  // FullWater2 turns flowwater1 off as the pool fills; without this test the next frame would turn
  // it on again.
  if (!water->activeSelf()) {
    const bool falling = Falling();
    if (falling && handleright == 1) {
      if (!flowwater1->activeSelf()) flowwater1->SetActive(true);
    } else if (!falling && flowwater1->activeSelf()) {
      flowwater1->SetActive(false);
    }
  }
}

void BlockManager::BlockUpDown(int blocknum) {
  // Kept in a member because the timed BlockUpDown2 calls take no argument.
  m_block = blocknum;
  if (water->activeSelf() || ice->activeSelf()) return;
  if (GravityHeld()) {
    gamemanager->UIOnOff(false);
    Invoke("BlockUpDown2", 0.5f);
  } else {
    (blockup[m_block] == 0 ? blocktext : blockgravitytext)->SetActive(true);
  }
}

// Runs three times, half a second apart. Calls one and two move the block 2.75 each, 5.5 in all;
// call three resets m_movestep, flips blockup and saves. The flip waits until then because blockup
// also chooses the direction of both moves.
void BlockManager::BlockUpDown2() {
  if (m_movestep == 2) {
    m_movestep = 0;
    blockup[m_block] = 1 - blockup[m_block];
    // Tested after the flip, so it sees the new block position. If the pool will fill, the
    // controls stay off and FullWater or FullWater2 turns them back on.
    if (FillCondition())
      Invoke("FullWater", 0.5f);
    else
      gamemanager->UIOnOff(true);
    saved::Set(*services().store, saved::kBlockUp, m_block, blockup[m_block]);
    return;
  }
  if (m_movestep == 0) gamemanager->aud->PlayOneShot(gamemanager->airmagic);
  SceneObject* block = m_blocks[m_block];
  if (blockup[m_block] == 1) {
    if (!ice->activeSelf()) block->Translate({0, -m_movelength, 0});
  } else {
    block->Translate({0, m_movelength, 0});
  }
  ++m_movestep;
  Invoke("BlockUpDown2", 0.5f);
}

void BlockManager::FullWater() {
  if (FillCondition()) {
    water->SetActive(true);
    Invoke("FullWater2", 0.5f);
  } else {
    // The waterfall stopped in the half second before: no fill, and no locked controls.
    gamemanager->UIOnOff(true);
  }
}

void BlockManager::FullWater2() {
  // The first two calls raise the water 1.25 each, 2.5 in all, and the third ends the chain.
  // waterstep stays at 2, so FillCondition is false from then on.
  if (waterstep == 2) {
    gamemanager->UIOnOff(true);
    saved::Set(*services().store, saved::kWater, 1);
    return;
  }
  water->Translate({0, 1.25f, 0});
  flowwater1->SetActive(false);
  ++waterstep;
  Invoke("FullWater2", 0.5f);
}

void BlockManager::FreezeWater() {
  if (!gamemanager->magicmanager->freezemagichold->activeSelf()) return;
  water->SetActive(false);
  ice->SetActive(true);
  // The same one-unit shift is repeated in Load for a pool saved as frozen (2).
  gamemanager->door2camera->Translate({0, 0, 1});
  gamemanager->aud->PlayOneShot(gamemanager->freezemagic);
  saved::Set(*services().store, saved::kWater, 2);
}

void BlockManager::InstantFill() {
  if (!FillCondition()) return;
  water->SetActive(true);
  // Equals the two 1.25 steps of the timed rise. Setting waterstep to 3 keeps a later handle turn
  // from lifting the water again.
  water->Translate({0, 2.5f, 0});
  waterstep = 3;
  saved::Set(*services().store, saved::kWater, 1);
}

void BlockManager::Handle() {
  // Turns by the old value before the sign flips: 1 gives -90 and then becomes -1, and the next
  // turn gives +90 and returns to 1.
  handle->Rotate({0, handleright * -90.0f, 0});
  handleright = -handleright;
  const bool falling = Falling();
  if (handleright == -1) {
    if (falling) keywater->SetActive(true);
    flowwater1->SetActive(false);
  } else {
    if (falling) flowwater1->SetActive(true);
    keywater->SetActive(false);
  }
  // Comes after the flip, since FillCondition needs the new handleright; turning to -1 therefore
  // cannot fill the pool.
  InstantFill();
  saved::Set(*services().store, saved::kHandle, handleright);
}

void BlockManager::GetKey() {
  // The key is taken where the tank's water holds it up, which stays touchable after it
  // has gone.
  if (!gamemanager->tankcameara->activeSelf() || !key->activeSelf()) return;
  ItemManager& items = *gamemanager->itemmanager;
  // With full hands the key stays in the tank and nothing is saved: taken but not kept, it
  // would be gone for good and door 4 could never open.
  if (!items.Receive(items.keyimage)) return;
  key->SetActive(false);
  items.SaveItem();
  saved::Set(*services().store, saved::kGetKey, 1);
}

// The moves are relative, so this expects blocks, water, handle and door2camera at their starting
// places and the blocks already looked up by Start. Calling it twice would shift them twice.
void BlockManager::Load() {
  Store& store = *services().store;
  for (int i = 0; i < kBlocks; ++i) blockup[i] = saved::Get(store, saved::kBlockUp, i);
  // Both moves of BlockUpDown2 at once, 2 * 2.75 = 5.5. A block still in its starting state, 0 for
  // the first and 1 for the second, is not moved.
  if (blockup[0] == 1) m_blocks[0]->Translate({0, 2 * m_movelength, 0});
  if (blockup[1] == 0) m_blocks[1]->Translate({0, -2 * m_movelength, 0});
  // 1 is a filled pool and 2 a frozen one; with other values the pool is left alone and waterstep
  // is unchanged, so it can still fill.
  const int w = saved::Get(store, saved::kWater);
  if (w == 2) {
    water->SetActive(false);
    ice->SetActive(true);
    gamemanager->door2camera->Translate({0, 0, 1});
    waterstep = 3;
  } else if (w == 1) {
    water->SetActive(true);
    water->Translate({0, 2.5f, 0});
    waterstep = 3;
  }
  const int h = saved::Get(store, saved::kHandle);
  const bool falling = Falling();
  // The scene's handle stands at 1, so only a saved -1 needs the quarter turn.
  if (h == -1) {
    handleright = -1;
    if (falling) keywater->SetActive(true);
    handle->Rotate({0, -90, 0});
    flowwater1->SetActive(false);
  } else if (h == 1) {
    handleright = 1;
    if (falling) flowwater1->SetActive(true);
    keywater->SetActive(false);
  }
  if (saved::Get(store, saved::kGetKey) == 1) key->SetActive(false);
}

}  // namespace ts
