# A two-module graph over tree/ for the test of cmake/CheckLayers.cmake: engine_high is above
# engine_low. engine_low's include root also shows engine/high, which is one fault more.
set(QV_MODULES "engine_low;engine_high")
set(QV_FOLDERS_engine_low "engine/low")
set(QV_DEPS_engine_low "")
set(QV_INCLUDES_engine_low "${SOURCE_DIR}/../roots/low")
set(QV_FOLDERS_engine_high "engine/high")
set(QV_DEPS_engine_high "engine_low")
set(QV_INCLUDES_engine_high "")
