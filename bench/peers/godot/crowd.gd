# The whole crowd's frame in one script, as a Godot developer would write it once 150 scripts
# show in the profiler: every segment does what game/player/PlayerSegment.cpp does (the figure
# floats up and down, the segment glides to its spot and grows to full size, the jump parameter
# follows the body's vertical motion), in one loop over plain nodes. The segments are either
# Areas of their own or the collision shapes of one crowd Area; either way nothing here listens
# for contacts (the player's body counts them).
extends Spatial

const FLOATING_RANGE = 0.25
const FLOATING_SPEED = 1.0
const FLOATING_PROGRESS_MULT = 1.0
const POSITION_ALIGN_SPEED = 1.0
const SCALE_ALIGN_SPEED = 1.0
# Closer than this to its spot and its size, a segment stays where it is.
const SETTLED = 1e-4

var jump = PoolRealArray()
var _player: RigidBody
var _segments = []
var _figures = []
var _targets = PoolVector3Array()
var _progress = PoolRealArray()
var _direction = PoolIntArray()


func setup(player):
	_player = player


func add_segment(segment, figure, target, floating_progress):
	_segments.append(segment)
	_figures.append(figure)
	_targets.append(target)
	_progress.append(floating_progress)
	_direction.append(1)
	jump.append(0.0)


func _ready():
	set_process(true)


func _process(delta):
	var top = Vector3(0, FLOATING_RANGE, 0)
	var sign_y = sign(_player.linear_velocity.y)
	var glide = clamp(POSITION_ALIGN_SPEED * delta, 0.0, 1.0)
	var grow = clamp(SCALE_ALIGN_SPEED * delta, 0.0, 1.0)
	var step = FLOATING_SPEED * FLOATING_PROGRESS_MULT * delta
	for i in range(_segments.size()):
		var progress = _progress[i] + step * _direction[i]
		if _direction[i] > 0 and progress >= 1.0:
			_direction[i] = -1
		elif _direction[i] < 0 and progress <= 0.0:
			_direction[i] = 1
		_progress[i] = progress
		_figures[i].translation = top.linear_interpolate(-top, clamp(progress, 0.0, 1.0))
		jump[i] = sign_y
		var segment = _segments[i]
		var at = segment.translation
		var size = segment.scale
		var move = (_targets[i] - at) * glide
		var growth = (Vector3.ONE - size) * grow
		if move.length_squared() > SETTLED * SETTLED or growth.length_squared() > SETTLED * SETTLED:
			segment.translation = at + move
			segment.scale = size + growth
