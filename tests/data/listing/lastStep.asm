org -d.a
far: pi // the last steps
goto far
