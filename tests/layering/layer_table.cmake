# What the build cannot hold of the module's layers, as one table. Each layer
# is a library of its own that compiles against an include root holding only
# the layers below it (source/CMakeLists.txt), so this table keeps the
# boundaries inside one library: the generator folders among themselves and
# the sound folders' order. Each row names a folder under source/, then after
# "|" the folders its files may not include, separated by ",".
# "object/generators/*" on both sides stands for every generator folder
# against every other one; a folder after "!" is allowed all the same (the
# pieces the generators share).
set(VANTREL_LAYER_TABLE
  "object/generators/*|object/generators/*,!object/generators/shared"
  "object/sound/store|object/sound/analysis,object/sound/display,object/sound/tag"
  "object/sound/analysis|object/sound/display,object/sound/tag"
  "object/sound/display|object/sound/tag")
