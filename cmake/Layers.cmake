# The top folders of src/, lowest first, and what each may include. Both the link order and CheckLayers.cmake read this.
set(VELMORA_LAYERS core engine transport protocol voice services network server game app)

set(VELMORA_BELOW_core "")
set(VELMORA_BELOW_engine core)
set(VELMORA_BELOW_transport core)
set(VELMORA_BELOW_protocol core)
set(VELMORA_BELOW_voice core engine)
set(VELMORA_BELOW_services core engine)
set(VELMORA_BELOW_network core engine transport protocol)
set(VELMORA_BELOW_server core transport protocol)
set(VELMORA_BELOW_game core engine protocol voice services network)
set(VELMORA_BELOW_app core engine transport protocol voice services network server game)
