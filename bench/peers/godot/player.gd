# The player's body: no gravity, sent back every 50 physics steps as the level's bounces do.
extends RigidBody

const STEPS_PER_TURN_BACK = 50

var enters = 0
var _steps = 0


func _physics_process(_delta):
	_steps += 1
	if _steps % STEPS_PER_TURN_BACK == 0:
		linear_velocity = -linear_velocity
