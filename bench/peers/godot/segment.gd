# One segment of the player's crowd: a trigger sphere with its own script that does each frame
# what game/player/PlayerSegment.cpp does: the figure floats up and down, the segment glides to
# its spot and grows to full size, the jump parameter follows the body's vertical motion.
# Touching an element counts on the player's body, as our body hears its children's contacts.
extends Area

const FLOATING_RANGE = 0.25
const FLOATING_SPEED = 1.0
const FLOATING_PROGRESS_MULT = 1.0
const POSITION_ALIGN_SPEED = 1.0
const SCALE_ALIGN_SPEED = 1.0

var jump = 0.0
var _player: RigidBody
var _figure: Spatial
var _target = Vector3.ZERO
var _floating_progress = 0.0
var _floating_direction = 1


func setup(player, figure, target, floating_progress):
	_player = player
	_figure = figure
	_target = target
	_floating_progress = floating_progress
	connect("area_entered", self, "_on_area_entered")


func _ready():
	set_process(true)


func _on_area_entered(_other):
	_player.enters += 1


func _turn_at_ends():
	if _floating_direction > 0 and _floating_progress >= 1.0:
		_floating_direction = -1
	elif _floating_direction < 0 and _floating_progress <= 0.0:
		_floating_direction = 1


func _process(delta):
	_floating_progress += FLOATING_SPEED * FLOATING_PROGRESS_MULT * delta * _floating_direction
	_turn_at_ends()
	var top = Vector3(0, FLOATING_RANGE, 0)
	_figure.translation = top.linear_interpolate(-top, clamp(_floating_progress, 0.0, 1.0))
	jump = sign(_player.linear_velocity.y)
	var at = translation
	translation = at + (_target - at) * clamp(POSITION_ALIGN_SPEED * delta, 0.0, 1.0)
	var size = scale
	scale = size + (Vector3.ONE - size) * clamp(SCALE_ALIGN_SPEED * delta, 0.0, 1.0)
