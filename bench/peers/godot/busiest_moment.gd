# The busiest moment of one of our levels, played by a general engine so that our frame has a
# peer to be measured against (tools/bench-peer). It mirrors bench/level/BusiestMoment.cpp:
# - a tower of 10 rings that turns 2 degrees a frame: a solid pillar on the tower's layer, 10 ring
#   triggers and 60 gate triggers (six between each two rings) on the elements' layer;
# - the player's body with a crowd of 150 segments, moving at 5 m/s and turning back every 50
#   physics steps (down first from the top ring), in one of three designs ($PEER_DESIGN):
#   segment-scripts (the default): each segment an Area with its own script that hears its own
#   contacts; crowd-script: each segment an Area without a script, one script moves them all and
#   the player's body hears their contacts; crowd-body: the crowd is one Area of 150 sphere
#   shapes, moved by one script and watched by the tower's triggers (as our crowd is one body);
# - 25 sets of 12 ring shards: every 7 frames one set bursts from the next ring down and goes
#   3 s later, so that about 300 are in flight; shards meet the tower but not each other;
# - frames of 1/60 s (run with --fixed-fps 60) and 50 physics steps a second.
# Two cycles of 183 frames warm up, then 20 cycles are timed frame by frame, from the start of one
# frame's idle step to the next, so each sample holds the frame's physics steps, every script and
# the engine's own work. The run ends with one line:
#   peer-frame engine=<physics server class> design=<design> median_us=<m> mean_us=<a> frames=<n> enters_per_frame=<e> live_shards=<s>
extends SceneTree

const Segment = preload("res://segment.gd")
const Crowd = preload("res://crowd.gd")
const PlayerBody = preload("res://player.gd")
const ShardSet = preload("res://shard_set.gd")

const CYCLE_FRAMES = 183
const WARM_CYCLES = 2
const MEASURED_CYCLES = 20
const RINGS = 10
const GATES_PER_RING = 6
const SHARD_SETS = 25
const SHARDS_PER_SET = 12
const SEGMENTS = 150
const FRAMES_PER_BURST = 7

const PILLAR_RADIUS = 1.2
const PILLAR_HEIGHT = 18.0
const RING_INNER = 1.22
const RING_OUTER = 3.6
const RING_THICKNESS = 0.4
const RING_SPACING = 1.5
const FALL_RADIUS = 2.4
const SHARD_MASS = 1.0
const SHARDS_FORCE = 500.0
const SHARDS_UP_FORCE_MOD = 0.5
const SHARDS_LIFETIME = 3.0
const TOWER_DEGREES_PER_FRAME = 2.0
const PLAYER_SPEED = 5.0

# Physics layers, as the game numbers them (game/platforms/Layers.h).
const LAYER_DEFAULT = 0
const LAYER_DEBRIS = 8
const LAYER_ELEMENTS = 9
const LAYER_PLAYER = 10
const LAYER_TOWER = 11

# The crowd's layout (game/player/PlayerSegmentsSettings.h).
const INIT_OFFSET = 1.0
const INIT_SIZE = 12
const GROW_RATE = 1.1
const ARC_STEP = 0.1
const ARC_ANGLE = 90.0
const FRONT_ANGLE = 90.0

const DESIGNS = ["segment-scripts", "crowd-script", "crowd-body"]

var _design = "segment-scripts"
var _refused = false
var _tower: Spatial
var _triggers = []
var _player: RigidBody
var _sets = []
var _frame = 0
var _last_usec = 0
var _samples = PoolIntArray()
var _live_sum = 0
var _enters_before = 0


static func bit(layer):
	return 1 << layer


static func on_circle(radius, degrees, y):
	var a = deg2rad(degrees)
	return Vector3(radius * cos(a), y, -radius * sin(a))


static func ring_y(ring):
	return -RING_SPACING * ring


func _initialize():
	var wanted = OS.get_environment("PEER_DESIGN")
	if wanted != "":
		if not wanted in DESIGNS:
			printerr("busiest_moment: PEER_DESIGN must be one of %s, not '%s'" % [DESIGNS, wanted])
			_refused = true
			quit()
			return
		_design = wanted
	_build_tower()
	_build_player()
	_build_shards()


func _trigger(shape):
	var area = Area.new()
	area.collision_layer = bit(LAYER_ELEMENTS)
	area.collision_mask = bit(LAYER_PLAYER)
	# The elements are touched and the crowd listens, unless the crowd is one body: then the
	# elements watch it, since an Area reports the shapes of another Area that enter it.
	area.monitoring = _design == "crowd-body"
	area.monitorable = true
	_triggers.append(area)
	var collision = CollisionShape.new()
	collision.shape = shape
	area.add_child(collision)
	return area


func _build_tower():
	_tower = Spatial.new()
	_tower.name = "tower"
	root.add_child(_tower)
	var pillar = StaticBody.new()
	pillar.collision_layer = bit(LAYER_TOWER)
	pillar.collision_mask = bit(LAYER_DEBRIS)
	pillar.translation = Vector3(0, -7, 0)
	var capsule = CapsuleShape.new()
	capsule.radius = PILLAR_RADIUS
	# Our height counts the caps; this one is the straight part, along z until turned upright.
	capsule.height = PILLAR_HEIGHT - 2.0 * PILLAR_RADIUS
	var collision = CollisionShape.new()
	collision.shape = capsule
	collision.rotation_degrees = Vector3(90, 0, 0)
	pillar.add_child(collision)
	_tower.add_child(pillar)

	var ring_box = BoxShape.new()
	ring_box.extents = Vector3(RING_OUTER, 0.5 * RING_THICKNESS, RING_OUTER)
	var gate_box = BoxShape.new()
	gate_box.extents = Vector3(0.15, 0.7, 1.4)
	for ring in range(RINGS):
		var platform = _trigger(ring_box)
		platform.translation = Vector3(0, ring_y(ring), 0)
		_tower.add_child(platform)
		for g in range(GATES_PER_RING):
			var degrees = 60.0 * g + 15.0 * ring
			var gate = _trigger(gate_box)
			gate.rotation_degrees = Vector3(0, degrees, 0)
			gate.translation = on_circle(FALL_RADIUS, degrees, ring_y(ring) - 0.5 * RING_SPACING)
			_tower.add_child(gate)


# Where segment i of a crowd of `count` stands, arc by arc as the game lays them out.
static func crowd_spots(count):
	var spots = []
	var start_angle = (360.0 - ARC_ANGLE) * 0.5 - 90.0
	var circle_size = clamp(INIT_SIZE, 1, count)
	var p = 1
	var in_circle = 0
	var angle = start_angle
	for i in range(count):
		if in_circle > circle_size:
			var size = int(pow(GROW_RATE, p) * INIT_SIZE)
			circle_size = clamp(size, 1, count - i)
			p += 1
			in_circle = 0
			angle = start_angle
		angle += ARC_ANGLE / circle_size
		spots.append(on_circle(INIT_OFFSET + ARC_STEP * p, angle, 0.0))
		in_circle += 1
	return spots


func _build_player():
	_player = PlayerBody.new()
	_player.name = "player"
	_player.mass = 0.5
	_player.gravity_scale = 0.0
	_player.can_sleep = false
	_player.collision_layer = bit(LAYER_PLAYER)
	_player.collision_mask = 0
	_player.translation = on_circle(FALL_RADIUS, 90.0, 0.0)
	root.add_child(_player)
	if _design == "segment-scripts":
		_build_segment_scripts()
	else:
		_build_one_crowd_script()
	_player.linear_velocity = Vector3(0, -PLAYER_SPEED, 0)


# New segments appear at the front, grow from nothing and glide to their spots.
static func _place_new(segment):
	segment.translation = on_circle(INIT_OFFSET, FRONT_ANGLE, 0.0)
	segment.scale = Vector3(0.001, 0.001, 0.001)


static func _figure(parent, mesh):
	var figure = MeshInstance.new()
	figure.mesh = mesh
	parent.add_child(figure)
	return figure


static func _sphere_shape(parent, sphere):
	var collision = CollisionShape.new()
	collision.shape = sphere
	parent.add_child(collision)


func _build_segment_scripts():
	var crowd = Spatial.new()
	crowd.name = "crowd"
	_player.add_child(crowd)
	var sphere = SphereShape.new()
	sphere.radius = 0.12
	var figure_mesh = CubeMesh.new()
	var random = RandomNumberGenerator.new()
	random.seed = 1
	for spot in crowd_spots(SEGMENTS):
		var segment = Segment.new()
		segment.collision_layer = bit(LAYER_PLAYER)
		segment.collision_mask = bit(LAYER_ELEMENTS)
		segment.monitorable = false
		_sphere_shape(segment, sphere)
		var figure = _figure(segment, figure_mesh)
		_place_new(segment)
		segment.setup(_player, figure, spot, random.randf())
		crowd.add_child(segment)


# One script for the whole crowd; the segments are Areas of their own (crowd-script) or the
# sphere shapes of one crowd Area (crowd-body).
func _build_one_crowd_script():
	var crowd = Crowd.new()
	crowd.name = "crowd"
	crowd.setup(_player)
	_player.add_child(crowd)
	var holder = crowd
	if _design == "crowd-body":
		var body = Area.new()
		body.name = "crowd_body"
		body.collision_layer = bit(LAYER_PLAYER)
		body.collision_mask = 0
		body.monitoring = false
		body.monitorable = true
		crowd.add_child(body)
		holder = body
		for trigger in _triggers:
			trigger.connect("area_shape_entered", _player, "on_shape_entered")
	var sphere = SphereShape.new()
	sphere.radius = 0.12
	var figure_mesh = CubeMesh.new()
	var random = RandomNumberGenerator.new()
	random.seed = 1
	for spot in crowd_spots(SEGMENTS):
		var segment
		if _design == "crowd-body":
			segment = CollisionShape.new()
			segment.shape = sphere
		else:
			segment = Area.new()
			segment.collision_layer = bit(LAYER_PLAYER)
			segment.collision_mask = bit(LAYER_ELEMENTS)
			segment.monitorable = false
			_sphere_shape(segment, sphere)
			segment.connect("area_entered", _player, "on_area_entered")
		var figure = _figure(segment, figure_mesh)
		_place_new(segment)
		crowd.add_segment(segment, figure, spot, random.randf())
		holder.add_child(segment)


# As the level cuts a ring: twelve sector boxes about the ring's axis. A body turns about its own
# origin, so each shard's body sits where its box is, as the middle of the box is its centre of
# mass in our engine too.
func _build_shards():
	var sweep = 360.0 / SHARDS_PER_SET
	var chord = 2.0 * RING_OUTER * sin(deg2rad(sweep * 0.5))
	var box = BoxShape.new()
	box.extents = 0.5 * Vector3(RING_OUTER - RING_INNER, RING_THICKNESS, chord)
	var centre = 0.5 * (RING_INNER + RING_OUTER)
	for s in range(SHARD_SETS):
		var shards = ShardSet.new()
		shards.name = "shards"
		for i in range(SHARDS_PER_SET):
			var piece = RigidBody.new()
			piece.mass = SHARD_MASS
			piece.collision_layer = bit(LAYER_DEBRIS)
			piece.collision_mask = bit(LAYER_DEFAULT) | bit(LAYER_TOWER)
			var degrees = sweep * i
			piece.rotation_degrees = Vector3(0, degrees, 0)
			piece.translation = on_circle(centre, degrees, 0.0)
			var collision = CollisionShape.new()
			collision.shape = box
			piece.add_child(collision)
			shards.add_child(piece)
		shards.keep_rest()
		_sets.append(shards)


# As a ring shatters: the shards leave the tower where the ring stood and burst from its centre.
func _burst(s):
	var centre = Vector3(0, ring_y(s % RINGS), 0)
	var placement = Transform(_tower.global_transform.basis, centre)
	_sets[s].burst(root, self, placement, SHARDS_FORCE, SHARDS_UP_FORCE_MOD, SHARDS_LIFETIME)


func _idle(_delta):
	if _refused:
		return true
	var now = OS.get_ticks_usec()
	var warm = WARM_CYCLES * CYCLE_FRAMES
	if _frame == warm:
		_enters_before = _player.enters
	if _frame > warm:
		_samples.append(now - _last_usec)
		_live_sum += _live_shards()
	_last_usec = now
	if _frame == warm + MEASURED_CYCLES * CYCLE_FRAMES:
		_report()
		quit()
		return false
	_tower.rotate_y(deg2rad(TOWER_DEGREES_PER_FRAME))
	var in_cycle = _frame % CYCLE_FRAMES
	if in_cycle % FRAMES_PER_BURST == 0 and in_cycle / FRAMES_PER_BURST < SHARD_SETS:
		_burst(in_cycle / FRAMES_PER_BURST)
	_frame += 1
	return false


# Sets waiting out of the tree are nobody's children: they go here.
func _finalize():
	for shards in _sets:
		if not shards.is_inside_tree():
			shards.free()


func _live_shards():
	var live = 0
	for shards in _sets:
		if shards.is_out():
			live += SHARDS_PER_SET
	return live


func _report():
	var sorted = Array(_samples)
	sorted.sort()
	var n = sorted.size()
	var median = 0.5 * (sorted[(n - 1) / 2] + sorted[n / 2])
	var total = 0
	for t in sorted:
		total += t
	var enters = float(_player.enters - _enters_before) / n
	print("peer-frame engine=%s design=%s median_us=%.1f mean_us=%.1f frames=%d enters_per_frame=%.2f live_shards=%.1f" % [
		PhysicsServer.get_class(), _design, median, float(total) / n, n, enters, float(_live_sum) / n])
