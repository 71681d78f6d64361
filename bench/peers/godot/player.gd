# The player's body: no gravity, sent back every 50 physics steps as the level's bounces do. It
# counts the crowd's contacts with the tower's triggers, however the design reports them.
extends RigidBody

const STEPS_PER_TURN_BACK = 50

var enters = 0
var _steps = 0


func _physics_process(_delta):
	_steps += 1
	if _steps % STEPS_PER_TURN_BACK == 0:
		linear_velocity = -linear_velocity


# A segment Area entered a trigger (the segment-areas design without segment scripts).
func on_area_entered(_other):
	enters += 1


# A trigger watching the crowd Area saw one of its sphere shapes come in.
func on_shape_entered(_area_id, _area, _area_shape, _self_shape):
	enters += 1
