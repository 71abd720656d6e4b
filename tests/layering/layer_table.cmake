# The layers of the module as one table: each row names a folder under
# source/, then after "|" the folders its files may not include, separated by
# ",". "object/generators/*" on both sides stands for every generator folder
# against every other one; a folder after "!" is allowed all the same (the
# pieces the generators share).
set(VANTREL_LAYER_TABLE
  "my_standards|object"
  "object/splines|object/framework,object/generators"
  "object/framework|object/generators"
  "object/sound|object/generators"
  "object/generators/*|object/generators/*,!object/generators/shared")
