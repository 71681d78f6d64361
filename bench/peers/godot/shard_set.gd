# The pre-cut pieces of one ring (game/platforms/ShardSet.cpp): they wait out of the world; a burst
# places them where the ring stood, throws them from its centre and takes them out again
# `lifetime` seconds later, each back at its rest, ready to burst again.
extends Spatial

var _rest = []
var _out = false
var _bursts = 0


func keep_rest():
	for piece in get_children():
		_rest.append(piece.transform)


func is_out():
	return _out


func burst(parent, tree, placement, force, upwards_modifier, lifetime):
	if _out:
		_put_away()
	transform = placement
	parent.add_child(self)
	var centre = placement.origin
	for piece in get_children():
		_explode(piece, centre, force, upwards_modifier)
	_out = true
	_bursts += 1
	tree.create_timer(lifetime).connect("timeout", self, "_on_lifetime_over", [_bursts])


# Our engine's explosion force with its defaults: a push of `force` over one 0.02 s step, fading
# to nothing at a distance of `force`, from a point `upwards_modifier` below the centre.
func _explode(piece, centre, force, upwards_modifier):
	var at = piece.global_transform.origin
	var falloff = 1.0 - at.distance_to(centre) / force
	var away = at - (centre - Vector3(0, upwards_modifier, 0))
	var direction = away.normalized() if away.length() > 1e-6 else Vector3.UP
	piece.apply_central_impulse(direction * force * falloff * 0.02)


func _on_lifetime_over(burst):
	if burst == _bursts and _out:
		_put_away()


func _put_away():
	_out = false
	get_parent().remove_child(self)
	for i in range(_rest.size()):
		var piece = get_child(i)
		piece.linear_velocity = Vector3.ZERO
		piece.angular_velocity = Vector3.ZERO
		piece.transform = _rest[i]
