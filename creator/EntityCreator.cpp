/*
 * Builds the game's entities and adds each to the engine once its components are attached. The
 * player gets an EntityStateMachine with a "solid" and a "beam" state. Its Jump and Beam instances
 * are shared by those states, the Player component and the view. The player's state is set before
 * it enters the engine. The camera and game entities are returned for the caller to keep.
 * destroyEntity removes an entity and then lets its Destructor, if any, run.
 */
#include "creator/EntityCreator.h"

#include <utility>

#include "components/Animation.h"
#include "components/Beam.h"
#include "components/BeamControls.h"
#include "components/BoundingBox.h"
#include "components/Camera.h"
#include "components/CameraTarget.h"
#include "components/Destructor.h"
#include "components/Display.h"
#include "components/GameState.h"
#include "components/Gravity.h"
#include "components/Jump.h"
#include "components/Moon.h"
#include "components/MotionControls.h"
#include "components/Player.h"
#include "components/Position.h"
#include "ecs/fsm/EntityStateMachine.h"
#include "geom/Rectangle.h"
#include "input/Keys.h"
#include "views/GroundView.h"
#include "views/ItemView.h"
#include "views/MoonView.h"
#include "views/PlayerView.h"
#include "views/VictoryBeamView.h"
#include "world/GameMap.h"
#include "world/StartCell.h"

namespace game {

using namespace components;
using ecs::core::Entity;
using gfx::geom::Point;
using gfx::geom::Rectangle;

// The level is kept so that createWorld can build the map from it.
EntityCreator::EntityCreator(ecs::core::Engine& engine, Level level) : engine(engine), level(std::move(level)) {}

void EntityCreator::createVictoryBeam(const Point& position) {
    // One view drives both the Animation and the Display. Its rectangle spans x 0 to 50 and y -550
    // to 0.
    auto view = std::make_shared<views::VictoryBeamView>(std::make_shared<Rectangle>(0, -550, 50, 550));
    auto entity = std::make_shared<Entity>();
    entity->add(std::make_shared<Animation>(view))
        .add(std::make_shared<Display>(view, 1, false))
        .add(std::make_shared<Position>(position.x, position.y, 0));
    engine.addEntity(entity);
}

void EntityCreator::createItem(const std::shared_ptr<Item>& item, const Point& position) {
    auto view = std::make_shared<views::ItemView>(item);
    auto entity = std::make_shared<Entity>();
    entity->add(std::make_shared<Position>(position.x, position.y, 0))
        .add(std::make_shared<Animation>(view))
        .add(std::make_shared<Display>(view, 1, true))
        .add(item);
    engine.addEntity(entity);
}

void EntityCreator::createPlayer() {
    // The solid box is 10 by 20, spanning x -5 to 5 and y -10 to 10. It is handed to both the
    // solid state and the view. The beam state's box has zero size.
    auto solidBox = std::make_shared<Rectangle>(-5, -10, 10, 20);
    auto beamBox = std::make_shared<Rectangle>(0, 0, 0, 0);

    auto entity = std::make_shared<Entity>();
    auto fsm = std::make_shared<ecs::fsm::EntityStateMachine>(entity);
    // One Jump is shared by the solid state and the Player.
    auto jump = std::make_shared<Jump>();
    // Each add<T>().withInstance() pair names a component type and the instance that the state
    // puts on the entity. Both states carry a CameraTarget and a BoundingBox, but with different
    // instances: 0.2 with solidBox here, 0.6 with beamBox in beam.
    fsm->createState("solid")
        ->add<Gravity>()
        .withInstance(std::make_shared<Gravity>(1))
        .add<MotionControls>()
        .withInstance(std::make_shared<MotionControls>(keys::A, keys::D, keys::W, 720, 35))
        .add<Jump>()
        .withInstance(jump)
        .add<CameraTarget>()
        .withInstance(std::make_shared<CameraTarget>(0.2))
        .add<BoundingBox>()
        .withInstance(std::make_shared<BoundingBox>(solidBox));

    // One Beam is shared by the beam state, the PlayerView and the Player.
    auto beam = std::make_shared<Beam>();
    fsm->createState("beam")
        ->add<BeamControls>()
        .withInstance(std::make_shared<BeamControls>(keys::A, keys::D, keys::W, keys::S))
        .add<Beam>()
        .withInstance(beam)
        .add<CameraTarget>()
        .withInstance(std::make_shared<CameraTarget>(0.6))
        .add<BoundingBox>()
        .withInstance(std::make_shared<BoundingBox>(beamBox));

    // At the top left corner of the start cell, which every level leaves free.
    auto position = std::make_shared<Position>(GameMap::cellSize * startCell.x, GameMap::cellSize * startCell.y, 0);
    auto view = std::make_shared<views::PlayerView>(solidBox, position, beam);
    auto player = std::make_shared<Player>(fsm, jump, beam);

    entity->add(player).add(position).add(std::make_shared<Animation>(view)).add(std::make_shared<Display>(view));
    // The state is set before addEntity, so the entity enters the engine already carrying the
    // solid state's components.
    player->changeState("solid");
    engine.addEntity(entity);
}

void EntityCreator::createWorld() {
    // The moon drifts with 4 % of the camera's horizontal movement.
    auto moonDisplay = std::make_shared<Display>(std::make_shared<views::MoonView>(), 0, false);
    moonDisplay->parallaxRatio = std::make_shared<Point>(0.04, 1);
    auto moon = std::make_shared<Entity>();
    // The moon sits 550 above the origin in y.
    moon->add(std::make_shared<Moon>()).add(std::make_shared<Position>(0, -550, 0)).add(moonDisplay);
    engine.addEntity(moon);

    // The ground is pinned to the screen horizontally.
    auto groundDisplay = std::make_shared<Display>(std::make_shared<views::GroundView>());
    groundDisplay->parallaxRatio = std::make_shared<Point>(0, 1);
    auto ground = std::make_shared<Entity>();
    ground->add(std::make_shared<Position>(0, 0, 0)).add(groundDisplay);
    engine.addEntity(ground);

    auto map = std::make_shared<Entity>();
    // The map's component is made from the level each time createWorld runs.
    map->add(std::make_shared<Position>(0, 0, 0)).add(level.makeMap());
    engine.addEntity(map);
}

std::shared_ptr<Entity> EntityCreator::createCamera() {
    auto entity = std::make_shared<Entity>();
    entity->add(std::make_shared<Camera>()).add(std::make_shared<Position>(0, 0, 0));
    engine.addEntity(entity);
    // Returned so the caller keeps a handle on the camera entity.
    return entity;
}

std::shared_ptr<Entity> EntityCreator::createGame() {
    auto entity = std::make_shared<Entity>();
    entity->add(std::make_shared<GameState>());
    engine.addEntity(entity);
    return entity;
}

void EntityCreator::destroyEntity(const std::shared_ptr<Entity>& entity) {
    // The entity is taken out of the engine first; its Destructor, when it has one, runs
    // afterwards.
    engine.removeEntity(entity);
    if (auto destructor = entity->get<Destructor>()) destructor->destroy();
}

}  // namespace game
